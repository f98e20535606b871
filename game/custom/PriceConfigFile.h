#pragma once
// The shop's price table as a data file (content/shop/prices.json):
//
//   {"format": 1,
//    "customBuyDatas": [{"BuyName": "Candy", "Price": 180}, ...],
//    "partialPriceDatas": [{"Type": "Objects", "KeysPryce": [{"BuyName": "Candy", "Price": 60}, ...]}, ...]}
//
// Type is a PartialType name (Objects, Envir, Line, Characters) or its number. A file is refused,
// with the file and the field named, for an empty or missing BuyName, a negative price (the wallet
// would pay it out), a key priced twice in one list or a category given twice: with either, which
// price the shop shows would depend on the order of the file. Files are read once per process; a
// failed read is not kept.

#include <memory>
#include <string>

#include "engine/templates/TemplateError.h"
#include "game/custom/PriceConfig.h"

namespace game {

class PriceConfigFile {
 public:
  static constexpr int kFormat = 1;
  static constexpr const char* kDefaultPath = "shop/prices.json";

  static engine::TemplateResult<std::shared_ptr<const PriceConfig>> Load(const std::string& path);
  // Load through the process-wide cache (cleared with the statics).
  static engine::TemplateResult<std::shared_ptr<const PriceConfig>> Get(const std::string& path);
};

}  // namespace game
