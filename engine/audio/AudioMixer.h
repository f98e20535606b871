#pragma once
// Mixes every playing voice, music and effects alike, into one stereo stream. Each voice has a
// clip, a volume in [0, 1], a pitch that changes its playback rate (the clip is resampled, so a
// pitch of 2 plays twice as fast and an octave higher) and a loop flag. Safe to call from the
// audio thread and the main thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioMixer {
 public:
  using VoiceId = std::uint32_t;
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 3.0f;

  VoiceId CreateVoice();
  void DestroyVoice(VoiceId id);

  void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  void SetLoop(VoiceId id, bool loop);
  // Starts from the beginning of the clip; nothing without a clip.
  void Play(VoiceId id);
  void Stop(VoiceId id);
  bool IsPlaying(VoiceId id) const;
  // Playback position in seconds of the clip.
  double PositionSeconds(VoiceId id) const;
  std::size_t PlayingCount() const;

  // Adds `frames` stereo frames of the mix to out (interleaved) and moves every voice on.
  void Mix(float* out, std::size_t frames);
  // Moves every voice on without producing sound.
  void Advance(std::size_t frames);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    double position = 0.0;  // in clip frames
  };
  void Step(Voice& v, double frames);

  mutable std::mutex mutex_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine::audio
