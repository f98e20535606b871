#include "game/custom/RegisterShopComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/templates/ComponentRegistry.h"
#include "game/custom/CustomBuyBtn.h"
#include "game/custom/PartialCustomElement.h"
#include "game/custom/PartialType.h"

namespace game {

void RegisterShopComponents(engine::ComponentRegistry& registry) {
  std::vector<std::pair<std::string, PartialType>> names;
  for (int i = 0; i < kPartialTypeCount; ++i) {
    const auto type = static_cast<PartialType>(i);
    names.emplace_back(std::string(PartialTypeName(type)), type);
  }
  registry.RegisterEnum<PartialType>("PartialType", std::move(names));
  CustomBuyBtn::Describe(registry);
  PartialCustomElement::Describe(registry);
}

}  // namespace game
