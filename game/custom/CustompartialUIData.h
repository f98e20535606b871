#pragma once

#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

// One card of a category row's carousel: the picture area the carousel moves, and its kit key.
struct CustompartialUIData {
  engine::Handle<engine::ui::RectTransform> Transform;
  std::string Key;
};

}  // namespace game
