#pragma once
// The boosters; their names form the localization terms of their texts ("Reroll_loc").

#include <string>

namespace game {

enum class Booster { Destroy = 0, Upgrade = 1, Reroll = 2 };

// "Destroy", "Upgrade", "Reroll"; the number for a value outside the list.
std::string BoosterName(Booster booster);

}  // namespace game
