/*
 * Maps a booster to its name; a value that no case matches leaves the switch and becomes decimal
 * text, so 7 gives "7".
 */
#include "game/screens/Booster.h"

namespace game {

std::string BoosterName(Booster booster) {
  switch (booster) {
    case Booster::Destroy:
      return "Destroy";
    case Booster::Upgrade:
      return "Upgrade";
    case Booster::Reroll:
      return "Reroll";
  }
  return std::to_string(static_cast<int>(booster));
}

}  // namespace game
