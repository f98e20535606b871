/*
 * Fixes the number of each tab and spells its name, with "Unknown" for values outside the enum.
 */
#pragma once
// The shop's tabs.

#include <string_view>

namespace game {

enum class ShopCategory : int {
  Shop = 0,
  Custom = 1,
};

constexpr std::string_view ShopCategoryName(ShopCategory category) {
  switch (category) {
    case ShopCategory::Shop: return "Shop";
    case ShopCategory::Custom: return "Custom";
  }
  return "Unknown";
}

}  // namespace game
