/*
 * Puts the PartialType names into the registry first, so they are known when PartialCustomElement,
 * which has a field of that type, is described.
 */
#include "game/custom/RegisterShopComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/custom/CustomBuyBtn.h"
#include "game/custom/PartialCustomElement.h"
#include "game/custom/PartialType.h"

namespace game {

void RegisterShopComponents(engine::ComponentRegistry& registry) {
  registry.RegisterEnum<PartialType>("PartialType", PartialTypeNames());
  CustomBuyBtn::Describe(registry);
  PartialCustomElement::Describe(registry);
}

}  // namespace game
