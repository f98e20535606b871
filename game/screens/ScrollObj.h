#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/ShopCategory.h"

namespace game {

// One scroll area of the shop and the tab that shows it; the area's object is shown or hidden whole.
struct ScrollObj {
  game::ShopCategory ShopCategory = game::ShopCategory::Shop;
  engine::Handle<engine::ui::ScrollRect> ScrollRect;
};

}  // namespace game
