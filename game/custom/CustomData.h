#pragma once
// One kit: a cosmetic skin named by its key. It gives each slot a picture, the ground pieces a
// shape profile, the drawn line a material and the two customizable characters their looks.
// Kits are data files read by CustomDataFile.

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/custom/CustomElement.h"
#include "game/level/ViewData.h"

namespace game {

struct CustomData {
  std::string CustomKey;
  std::vector<CustomElement> CustomElements;  // the picture per slot; a slot may be missing
  engine::SpriteShapeProfile CustomShape;     // the ground pieces
  engine::LineMaterial CustomMaterial;        // the drawn line
  ViewData SimbaData;                         // characters of kind Simba
  ViewData MarmonData;                        // characters of kind Marmon
};

}  // namespace game
