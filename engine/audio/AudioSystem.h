#pragma once
// Audio of one engine: the mixer and the backend that plays it. The null backend (the default,
// for tests and headless runs) moves the voices on by each frame's real time and keeps a record of
// the latest plays for tests to read; the device backend plays the mix through SDL's audio device
// (with SDL's "disk" driver the mix goes to a file) and keeps no record.

#include <deque>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"

namespace engine::audio {

struct PlayRecord {
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  std::int64_t frame = 0;
  AudioMixer::VoiceId voice = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Called once per frame with the frame's real time.
  virtual void Update(AudioMixer& /*mixer*/, double /*unscaledSeconds*/) {}
};

class NullAudioBackend : public AudioBackend {
 public:
  void Update(AudioMixer& mixer, double unscaledSeconds) override;

 private:
  double carrySeconds_ = 0.0;
};

class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the default output device; IsOpen() tells whether it worked (the reason is logged).
  explicit SdlAudioBackend(AudioMixer& mixer);
  ~SdlAudioBackend() override;
  bool IsOpen() const { return device_ != 0; }

 private:
  static void Callback(void* userdata, unsigned char* stream, int length);
  AudioMixer& mixer_;
  unsigned device_ = 0;
  bool initialisedAudio_ = false;
};

class AudioSystem : public EngineSubsystem {
 public:
  static AudioSystem& Of(Engine& engine);
  ~AudioSystem() override;

  AudioMixer& Mixer() { return mixer_; }
  // Plays through the audio device from now on; false (staying silent) when it cannot be opened.
  bool UseDevice();

  // The record holds the latest plays, oldest first, so a long run does not grow it for ever.
  static constexpr std::size_t kMaxPlayRecords = 1024;
  bool RecordsPlays() const { return recordPlays_; }
  void RecordPlay(PlayRecord record);
  const std::deque<PlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

  void OnEndOfFrame() override;

 private:
  explicit AudioSystem(Engine& engine);
  Engine& engine_;
  AudioMixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  bool recordPlays_ = true;
  std::deque<PlayRecord> plays_;
};

}  // namespace engine::audio
