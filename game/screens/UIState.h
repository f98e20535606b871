#pragma once
// The screens of the game; each panel serves one.

#include <cstdint>
#include <string>

namespace game {

enum class UIState : std::int32_t {
  Menu = 0,
  Game = 1,
  Shop = 2,
  Setting = 3,
  Loading = 4,
  End = 5,
  Raiting = 6,
  OurGames = 7,
  BuyPopup = 8,
  RateUs = 9,
  Victory = 10,
  Lose = 11,
};

// "Game", "Shop"...; the number for a value outside the list.
std::string UIStateName(UIState state);

}  // namespace game
