/*
 * Drives one mixer through a backend chosen at run time. The system starts with the null backend,
 * whose Update moves the voices on once per frame; after UseDevice succeeds, SDL pulls sound by
 * calling Callback on its own thread, and the per-frame Update does nothing. Sources reach the
 * mixer through Of, which creates the system on first use.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine::audio {

void NullAudioBackend::Update(AudioMixer& mixer, double unscaledSeconds) {
  // carrySeconds_ counts frames and keeps the fraction that Advance cannot take. With updates
  // worth 800.4 frames each, the first two advance 800 and leave 0.4 and 0.8; the third reaches
  // 801.2 and advances 801.
  carrySeconds_ += unscaledSeconds * kMixRate;
  const double whole = std::floor(carrySeconds_);
  carrySeconds_ -= whole;
  if (whole > 0.0) mixer.Advance(static_cast<std::size_t>(whole));
}

SdlAudioBackend::SdlAudioBackend(AudioMixer& mixer) : mixer_(mixer) {
  if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(StrCat("Audio: cannot start SDL audio: ", SDL_GetError()));
      return;
    }
    initialisedAudio_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = kMixChannels;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Allowing no changes (the last 0) makes SDL convert to the device's own format, so Callback can
  // count on float samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(StrCat("Audio: cannot open the audio device: ", SDL_GetError()));
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* userdata, unsigned char* stream, int length) {
  // The audio thread: the mixer's render side takes no lock and allocates nothing.
  auto* self = static_cast<SdlAudioBackend*>(userdata);
  const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(float) * kMixChannels);
  self->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

// The device must close before mixer_ is destroyed, as its callback mixes from it.
AudioSystem::~AudioSystem() { backend_.reset(); }

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* existing = engine.FindSubsystem<AudioSystem>()) return *existing;
  return engine.AdoptSubsystem(std::unique_ptr<AudioSystem>(new AudioSystem(engine)));
}

bool AudioSystem::UseDevice() {
  auto device = std::make_unique<SdlAudioBackend>(mixer_);
  if (!device->IsOpen()) return false;
  backend_ = std::move(device);
  recordPlays_ = false;
  plays_.clear();
  return true;
}

void AudioSystem::RecordPlay(PlayRecord record) {
  if (!recordPlays_) return;
  if (plays_.size() >= kMaxPlayRecords) plays_.pop_front();
  plays_.push_back(std::move(record));
}

void AudioSystem::OnEndOfFrame() {
  backend_->Update(mixer_, engine_.GetTime().UnscaledDeltaTime());
  mixer_.CollectRetiredClips();
}

}  // namespace engine::audio
