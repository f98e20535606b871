#pragma once
// The shop's price table, shared by the full-set cards and the category rows. It is authored data
// (content/shop/prices.json, read by PriceConfigFile). A key without a price costs 0, so every key
// the shop sells needs an entry; the content tests check that.

#include <string_view>
#include <vector>

#include "game/custom/CustomBuyData.h"
#include "game/custom/PartialPriceData.h"
#include "game/custom/PartialType.h"

namespace game {

struct PriceConfig {
  // The full-set prices.
  std::vector<CustomBuyData> customBuyDatas;
  // The prices of the category rows, one entry per category.
  std::vector<PartialPriceData> partialPriceDatas;

  // The price of the full set `key`: the first entry with that name (exact, case-sensitive); 0
  // when there is none.
  int FullSetPrice(std::string_view key) const;
  // The first category of `type`; none when there is none.
  const PartialPriceData* Category(PartialType type) const;
  // The price of `key` in the first category of `type`; 0 when either is missing.
  int PartialPrice(PartialType type, std::string_view key) const;
};

}  // namespace game
