#pragma once
// Kits as data files. One file per kit (content/kits/<name>/kit.json):
//
//   {"format": 1,
//    "CustomKey": "Candy",
//    "CustomElements": [{"CustomType": "Bomb", "Sprite": {"texture": "kits/candy/bomb.svg", "size": [1, 1]}}, ...],
//    "CustomShape": {"fillTexture": ..., "fillColor": ..., "edgeColor": ..., "edgeWidth": ...},
//    "CustomMaterial": {"texture": "kits/candy/line.svg", "tint": [1, 1, 1, 1]},
//    "SimbaData": {"Stage1": {sprite}, "Stage2": ..., "Stage3": ..., "StageEmotion": ...},
//    "MarmonData": {...}}
//
// and the list of the shipped kits (content/kits/kits.json):
//
//   {"format": 1, "kits": ["kits/base/kit.json", "kits/candy/kit.json", ...]}
//
// Sprites, profiles and materials take the template shapes (engine/render/RenderFieldKinds.h);
// paths are under content/ unless absolute. A kit's key is its name in the saved record and in the
// shop, never a path: kits are found by key only in the loaded list. Lists are read once per
// process; a failed read is not kept.

#include <memory>
#include <string>
#include <vector>

#include "engine/templates/TemplateError.h"
#include "game/custom/CustomData.h"

namespace game {

using CustomDataList = std::vector<std::shared_ptr<const CustomData>>;

class CustomDataFile {
 public:
  static constexpr int kFormat = 1;
  static constexpr const char* kDefaultListPath = "kits/kits.json";

  // One kit; errors name the file and the field (CustomElements[3].Sprite.size).
  static engine::TemplateResult<std::shared_ptr<const CustomData>> Load(const std::string& path);
  // The list of kits; an unreadable kit, an empty key or a key given twice refuses the list.
  static engine::TemplateResult<std::shared_ptr<const CustomDataList>> LoadList(const std::string& path);
  // LoadList through the process-wide cache (cleared with the statics).
  static engine::TemplateResult<std::shared_ptr<const CustomDataList>> GetList(const std::string& path);
};

}  // namespace game
