#pragma once
// One row of the effect table: the clip played for a sound type.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundType.h"

namespace game {

struct SoundsData {
  SoundType Type = SoundType::Bomb;
  std::shared_ptr<const engine::audio::AudioClip> Clip;
};

}  // namespace game
