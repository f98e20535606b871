#pragma once

#include <string>
#include <vector>

#include "game/custom/CustomType.h"

namespace game {

// The kit keys that one customization slot owns.
struct PartialCustomData {
  explicit PartialCustomData(game::CustomType customType) : CustomType(customType), CustomKeys{"Base"} {}

  game::CustomType CustomType;
  std::vector<std::string> CustomKeys;

  friend bool operator==(const PartialCustomData&, const PartialCustomData&) = default;
};

}  // namespace game
