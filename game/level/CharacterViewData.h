#pragma once
// The default looks of the character kinds, a data asset shared by the levels. A level gives each
// character the first entry of its kind.

#include <vector>

#include "game/level/ViewData.h"

namespace game {

struct CharacterViewData {
  std::vector<ViewData> _charactersData;
};

}  // namespace game
