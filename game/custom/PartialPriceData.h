#pragma once

#include <vector>

#include "game/custom/PartialType.h"
#include "game/custom/ShopData.h"

namespace game {

// The prices of the kits of one category of the shop's rows.
struct PartialPriceData {
  PartialType Type = PartialType::Objects;
  std::vector<ShopData> KeysPryce;

  friend bool operator==(const PartialPriceData&, const PartialPriceData&) = default;
};

}  // namespace game
