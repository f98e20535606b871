#pragma once
// One rectangle of a cut template: where a slot's picture lies in a kit's sheet.

#include "engine/ui/RectTransform.h"
#include "game/custom/CustomType.h"

namespace game {

struct RectData {
  // An integer position or size in sheet pixels.
  struct Int2 {
    int x = 0;
    int y = 0;
    bool operator==(const Int2&) const = default;
  };

  engine::ui::Rect Rect;
  Int2 Pose;
  Int2 Size;
  CustomType Type = CustomType::Bomb;
};

}  // namespace game
