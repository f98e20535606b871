/*
 * Numbers the slots that a kit can dress, with the range check and the printable names that go
 * with them. The values run without a gap from 0 to 11, so a loop from 0 to below the count
 * reaches every slot through a plain cast.
 */
#pragma once
// The customizable slots. The values are stored in saved records: never renumber them.

#include <string_view>

namespace game {

enum class CustomType : int {
  Bomb = 0,
  BG = 1,
  Hingle = 2,
  HinglePendulum = 3,
  HinglePendulumLine = 4,
  Clockwise = 5,
  Falling = 6,
  Ground = 7,
  Drow = 8,
  Line = 9,
  CharacterSimba = 10,
  CharacterMarmon = 11,
};

// One more than the highest value, CharacterMarmon = 11. A new slot must raise it, or the loops
// and the range check stop short of that slot.
inline constexpr int kCustomTypeCount = 12;

// Meant for a raw number before it is cast to CustomType: 0 and 11 pass, -1 and 12 do not.
constexpr bool IsValidCustomType(int value) { return value >= 0 && value < kCustomTypeCount; }

constexpr std::string_view CustomTypeName(CustomType type) {
  switch (type) {
    case CustomType::Bomb: return "Bomb";
    case CustomType::BG: return "BG";
    case CustomType::Hingle: return "Hingle";
    case CustomType::HinglePendulum: return "HinglePendulum";
    case CustomType::HinglePendulumLine: return "HinglePendulumLine";
    case CustomType::Clockwise: return "Clockwise";
    case CustomType::Falling: return "Falling";
    case CustomType::Ground: return "Ground";
    case CustomType::Drow: return "Drow";
    case CustomType::Line: return "Line";
    case CustomType::CharacterSimba: return "CharacterSimba";
    case CustomType::CharacterMarmon: return "CharacterMarmon";
  }
  // Reached only by a number cast to the enum that matches no enumerator, such as 12.
  return "Unknown";
}

}  // namespace game
