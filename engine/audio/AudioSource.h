#pragma once
// Plays one clip at a time: volume (kept in [0, 1]), pitch (the playback rate), loop, play and
// is-playing. Putting a new clip on a source stops what it played.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine::audio {

class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);

  void Play();
  void Stop();
  bool IsPlaying() const;

  void OnDestroy() override;

 private:
  AudioMixer::VoiceId Voice();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  AudioMixer::VoiceId voice_ = 0;
};

}  // namespace engine::audio
