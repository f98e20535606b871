#pragma once
// The price category of a category row of the shop. Which slots a row sells is authored on the row,
// not derived from this.

#include <string_view>

namespace game {

enum class PartialType : int {
  Objects = 0,
  Envir = 1,
  Line = 2,
  Characters = 3,
};

inline constexpr int kPartialTypeCount = 4;

constexpr std::string_view PartialTypeName(PartialType type) {
  switch (type) {
    case PartialType::Objects: return "Objects";
    case PartialType::Envir: return "Envir";
    case PartialType::Line: return "Line";
    case PartialType::Characters: return "Characters";
  }
  return "Unknown";
}

}  // namespace game
