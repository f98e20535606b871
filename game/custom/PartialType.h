#pragma once
// The price category of a category row of the shop. Which slots a row sells is authored on the row,
// not derived from this.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The names and values, for the template and data file readers.
inline std::vector<std::pair<std::string, PartialType>> PartialTypeNames() {
  std::vector<std::pair<std::string, PartialType>> names;
  for (int i = 0; i < kPartialTypeCount; ++i)
    names.emplace_back(std::string(PartialTypeName(static_cast<PartialType>(i))), static_cast<PartialType>(i));
  return names;
}

}  // namespace game
