#pragma once
// Background music and sound effects. Once booted it loops randomly chosen tracks for good and
// plays each requested effect on a pool of sources that grows when every source is busy (and never
// shrinks). Volumes come from the live save record.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "game/audio/SoundType.h"
#include "game/audio/SoundsData.h"
#include "game/boot/BaseBoot.h"

namespace game {

class SaveController;

class AudioController : public BaseBoot {
 public:
  static constexpr float kPitchSpread = 0.2f;

  // Authored: the music tracks, the music source, the effect table (first row of a type wins) and
  // any seeded effect sources.
  std::vector<std::shared_ptr<const engine::audio::AudioClip>> _music;
  engine::Handle<engine::audio::AudioSource> _sourceMusic;
  std::vector<SoundsData> _sounds;
  std::vector<engine::Handle<engine::audio::AudioSource>> _sourcesSounds;

  // The request to play an effect; the controller listens from its boot on.
  static inline engine::Event<SoundType> OnPlaySound;

  // Bound at boot to SaveController::instance.
  engine::Handle<SaveController> _controller;

  engine::Task<> Boot() override;
  // Music volume onto the music source, sound volume onto every pooled source; does nothing
  // before boot.
  void UpdateVolumes();

 private:
  engine::Task<> PlayMusic();
  void PlaySoud(SoundType type);
};

}  // namespace game
