/*
 * Answers price questions by scanning the authored lists from the front; a result of 0 can mean a
 * missing entry or a price authored as 0.
 */
#include "game/custom/PriceConfig.h"

namespace game {

int PriceConfig::FullSetPrice(std::string_view key) const {
  for (const CustomBuyData& entry : customBuyDatas)
    if (entry.BuyName == key) return entry.Price;
  return 0;
}

// The pointer leads into partialPriceDatas, so it is valid only while that vector stays unchanged.
const PartialPriceData* PriceConfig::Category(PartialType type) const {
  for (const PartialPriceData& category : partialPriceDatas)
    if (category.Type == type) return &category;
  return nullptr;
}

int PriceConfig::PartialPrice(PartialType type, std::string_view key) const {
  const PartialPriceData* category = Category(type);
  if (category == nullptr) return 0;
  for (const ShopData& entry : category->KeysPryce)
    if (entry.BuyName == key) return entry.Price;
  return 0;
}

}  // namespace game
