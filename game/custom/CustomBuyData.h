#pragma once

#include <string>

namespace game {

// The price of one full set.
struct CustomBuyData {
  std::string BuyName;  // the kit key
  int Price = 0;        // coins

  friend bool operator==(const CustomBuyData&, const CustomBuyData&) = default;
};

}  // namespace game
