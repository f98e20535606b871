#pragma once
// The four sprites of one character kind.

#include "engine/render/Sprite.h"
#include "game/level/CharacterType.h"

namespace game {

struct ViewData {
  ::game::CharacterType CharacterType = ::game::CharacterType::Bully;
  engine::Sprite Stage1;        // Normal
  engine::Sprite Stage2;        // Damaged
  engine::Sprite Stage3;        // Destroyed
  engine::Sprite StageEmotion;  // the idle emotion, shown briefly while Normal
};

}  // namespace game
