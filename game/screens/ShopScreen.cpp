#include "game/screens/ShopScreen.h"

namespace game {

void ShopScreen::Start() { OnShopOpened.Add(engine::Bind(this, &ShopScreen::CheckOpen)); }

bool ShopScreen::CheckOpen() { return IsOpen; }

}  // namespace game
