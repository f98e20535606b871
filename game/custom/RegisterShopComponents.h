#pragma once
// Registers the shop's kit sellers for templates: the full-set cards (CustomBuyBtn) and the
// category rows (PartialCustomElement), with the PartialType names. The level components register
// the CustomType names they use; the shop screen and its tab buttons register with the screens.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterShopComponents(engine::ComponentRegistry& registry);

}  // namespace game
