#pragma once
// Coin amounts as the labels show them: the number in decimal, then the inline coin sprite of the
// text engine, with one space between them or none, as each screen has it.

#include <string>
#include <string_view>

namespace game {

class CoinLabel {
 public:
  static constexpr std::string_view kCoinSprite = "<sprite name=\"Lap\">";

  // "150 <sprite name=\"Lap\">" with between " ", "150<sprite name=\"Lap\">" with "".
  static std::string Text(int amount, std::string_view between) {
    return Text(std::to_string(amount), between);
  }
  // The same with the number already written (or left empty).
  static std::string Text(std::string_view number, std::string_view between) {
    std::string text(number);
    text += between;
    text += kCoinSprite;
    return text;
  }
};

}  // namespace game
