#pragma once
// The main-menu panel: a panel of the state Menu with no behaviour of its own. Nothing requests it.

#include "game/screens/BasePanel.h"

namespace game {

class MainMenu : public BasePanel {};

}  // namespace game
