#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine::audio {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int rate,
                                                        int channels) {
  if (rate <= 0 || (channels != 1 && channels != 2)) {
    Log::Error(StrCat("AudioClip ", name, ": unsupported format (", channels, " channels at ", rate, " Hz)"));
    return nullptr;
  }
  const std::size_t inFrames = samples.size() / static_cast<std::size_t>(channels);
  auto at = [&](std::size_t frame, int ch) {
    if (frame >= inFrames) frame = inFrames - 1;
    return samples[frame * channels + (channels == 2 ? ch : 0)];
  };
  const double ratio = static_cast<double>(rate) / kMixRate;
  const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / ratio));
  std::vector<float> out(outFrames * kMixChannels);
  for (std::size_t f = 0; f < outFrames && inFrames > 0; ++f) {
    const double src = static_cast<double>(f) * ratio;
    const auto i0 = static_cast<std::size_t>(src);
    const auto frac = static_cast<float>(src - static_cast<double>(i0));
    for (int ch = 0; ch < kMixChannels; ++ch)
      out[f * kMixChannels + ch] = at(i0, ch) + (at(i0 + 1, ch) - at(i0, ch)) * frac;
  }
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(out)));
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
  // A regular file under the cap, examined before it is read (a fifo or a device in its place is
  // refused), then decoded from memory.
  FileReadResult read = ReadFileCapped(path, {kMaxFileBytes, true});
  if (!read.Ok()) {
    Log::Error(StrCat("AudioClip: cannot read ", path, ": ", read.reason));
    return nullptr;
  }
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
    Log::Error(StrCat("AudioClip: cannot read ", path, ": ", SDL_GetError()));
    return nullptr;
  }
  SDL_AudioCVT cvt;
  const int channels = spec.channels >= 2 ? 2 : 1;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                        spec.freq) < 0) {
    Log::Error(StrCat("AudioClip: ", path, ": unsupported sample format: ", SDL_GetError()));
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error(StrCat("AudioClip: ", path, ": conversion failed: ", SDL_GetError()));
    return nullptr;
  }
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  std::vector<float> floats(bytes / sizeof(float));
  std::memcpy(floats.data(), work.data(), floats.size() * sizeof(float));
  std::string name = path.substr(path.find_last_of('/') + 1);
  return FromSamples(std::move(name), floats, spec.freq, channels);
}

}  // namespace engine::audio
