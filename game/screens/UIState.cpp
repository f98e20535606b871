/*
 * Looks a screen state's name up in a table, with the enum value as the index.
 */
#include "game/screens/UIState.h"

#include <array>

namespace game {

std::string UIStateName(UIState state) {
  // The entries keep the enum's numeric order: Shop is 2 and takes the third name.
  static constexpr std::array<const char*, 12> kNames = {"Menu",    "Game",     "Shop",     "Setting",
                                                         "Loading", "End",      "Raiting",  "OurGames",
                                                         "BuyPopup", "RateUs",  "Victory",  "Lose"};
  const auto index = static_cast<std::int32_t>(state);
  if (index >= 0 && index < static_cast<std::int32_t>(kNames.size())) return kNames[static_cast<std::size_t>(index)];
  return std::to_string(index);
}

}  // namespace game
