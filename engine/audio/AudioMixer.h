#pragma once
// Mixes every playing voice, music and effects alike, into one stereo stream. Each voice has a
// clip, a volume in [0, 1], a pitch that changes its playback rate (the clip is resampled, so a
// pitch of 2 plays twice as fast and an octave higher) and a loop flag.
//
// Two sides, each used from one thread at a time:
// - control (the main thread): voices are made, changed, played and asked about;
// - render (the audio device's callback, or the main thread with the null backend): Mix and
//   Advance.
// The render side never takes a lock, never allocates and never frees. Each voice's settings are
// handed over in a slot the control side rewrites whole under a sequence counter; the render side
// copies a slot only when its counter shows a finished write, else it keeps the copy it has and
// looks again at the next callback. A clip that a voice drops stays alive on the control side until
// the render side has shown that it took the newer settings.
//
// The sum of the voices runs through a soft limiter: below kLimiterKnee the mix passes untouched
// (a single sound plays exactly as loud as its clip), above it the gain eases down so that the
// output stays under the ceiling, below full scale, however many sounds overlap.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioMixer {
 public:
  using VoiceId = std::uint32_t;
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 3.0f;
  // Voices alive at once; the effect pool of a busy level needs a few dozen.
  static constexpr std::size_t kMaxVoices = 256;
  // Mix level up to which the limiter leaves the signal alone, and the level it never passes.
  static constexpr float kLimiterKnee = 0.9f;
  static constexpr float kLimiterCeiling = 0.995f;
  // How fast the limiter lets go once the peaks have passed.
  static constexpr double kLimiterReleaseSeconds = 0.1;

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // --- Control side ---
  // 0 when every voice is taken (logged once).
  VoiceId CreateVoice();
  void DestroyVoice(VoiceId id);

  // Stops what the voice played.
  void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  void SetLoop(VoiceId id, bool loop);
  // Starts from the beginning of the clip; nothing without a clip.
  void Play(VoiceId id);
  void Stop(VoiceId id);
  // What the control side last asked for until the render side has taken it, then what the
  // render side reports (a clip that ran out has stopped).
  bool IsPlaying(VoiceId id) const;
  // Playback position in seconds of the clip.
  double PositionSeconds(VoiceId id) const;
  std::size_t PlayingCount() const;
  // Frees the clips that the render side no longer holds (the control calls do it as they go).
  void CollectRetiredClips();
  std::size_t RetiredClipCount() const { return retired_.size(); }

  // --- Render side ---
  // Writes `frames` stereo frames of the mix into out (interleaved) and moves every voice on.
  void Mix(float* out, std::size_t frames);
  // Moves every voice on without producing sound.
  void Advance(std::size_t frames);

 private:
  enum class Transport : std::uint8_t { None, Play, Stop, Reset };

  // The hand-over slot of one voice. Control writes the settings under `sequence` (odd while a
  // write is under way); render writes back what it did.
  struct Shared {
    std::atomic<std::uint64_t> sequence{0};
    std::atomic<const AudioClip*> clip{nullptr};
    std::atomic<float> volume{1.0f};
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> loop{false};
    std::atomic<std::uint64_t> transportSerial{0};  // the sequence of the write that asked for it
    std::atomic<Transport> transport{Transport::None};
    // Render to control.
    std::atomic<std::uint64_t> takenSequence{0};
    std::atomic<std::uint64_t> status{0};  // taken transport serial << 1 | playing
    std::atomic<double> position{0.0};     // clip frames
  };
  // The control side's own record of a voice.
  struct Control {
    bool used = false;
    VoiceId id = 0;
    std::uint32_t generation = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::uint64_t transportSerial = 0;
    Transport transport = Transport::None;
  };
  // The render side's copy of a voice.
  struct Voice {
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    double position = 0.0;  // in clip frames
    std::uint64_t seenSequence = 0;
    std::uint64_t transportSerial = 0;
  };
  struct Retired {
    std::shared_ptr<const AudioClip> clip;
    std::size_t slot;
    std::uint64_t sequence;
  };

  Control* Find(VoiceId id);
  const Control* Find(VoiceId id) const;
  // Publishes the control record of a slot; answers the sequence of that write.
  std::uint64_t Publish(std::size_t slot, Transport transport);
  void Retire(std::size_t slot, std::shared_ptr<const AudioClip> clip, std::uint64_t sequence);

  // Render side.
  void TakeSettings(std::size_t slot);
  void Report(std::size_t slot);
  static void Step(Voice& v, double frames);
  void Limit(float* out, std::size_t frames);

  std::array<Shared, kMaxVoices> shared_;
  std::array<Control, kMaxVoices> control_;
  std::array<Voice, kMaxVoices> voices_;
  std::atomic<std::size_t> slotsInUse_{0};  // slots below this have been used at least once
  std::vector<Retired> retired_;
  bool reportedFull_ = false;
  float envelope_ = 0.0f;
  float releasePerFrame_;
};

}  // namespace engine::audio
