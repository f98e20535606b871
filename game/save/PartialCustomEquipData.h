#pragma once

#include <string>

#include "game/custom/CustomType.h"

namespace game {

// The kit key that one customization slot wears.
struct PartialCustomEquipData {
  PartialCustomEquipData(game::CustomType customType, std::string key) : CustomType(customType), Key(std::move(key)) {}

  game::CustomType CustomType;
  std::string Key;

  friend bool operator==(const PartialCustomEquipData&, const PartialCustomEquipData&) = default;
};

}  // namespace game
