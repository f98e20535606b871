#pragma once
// A piece of art as the world shows it: a texture path under content/ and its size in world units,
// with the pivot (0..1 from the bottom left) that sits on the object's position.

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
  std::string texture;    // "art/box.svg"; empty: no sprite
  Vec2 size{1.0f, 1.0f};  // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};

  bool IsEmpty() const { return texture.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
