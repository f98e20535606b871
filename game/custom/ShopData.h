#pragma once

#include <string>

namespace game {

// The price of one kit in one category of the shop's rows.
struct ShopData {
  std::string BuyName;  // the kit key
  int Price = 0;        // coins

  friend bool operator==(const ShopData&, const ShopData&) = default;
};

}  // namespace game
