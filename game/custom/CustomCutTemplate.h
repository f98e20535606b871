#pragma once
// An authoring record for cutting a kit's sheet into one picture per slot. Kept for the art tools;
// nothing reads it while the game runs.

#include <vector>

#include "game/custom/RectData.h"

namespace game {

struct CustomCutTemplate {
  std::vector<RectData> RectDataList;
};

}  // namespace game
