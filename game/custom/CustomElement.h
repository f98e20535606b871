#pragma once
// The picture one kit gives one slot.

#include "engine/render/Sprite.h"
#include "game/custom/CustomType.h"

namespace game {

struct CustomElement {
  ::game::CustomType CustomType = ::game::CustomType::Bomb;
  // The texture is the picture. Its size is used only where the wearer has no size of its own
  // (an empty sprite renderer, such as a level's background): objects keep their authored size.
  engine::Sprite Sprite;
};

}  // namespace game
