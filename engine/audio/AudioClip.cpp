#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine::audio {
namespace {

struct StreamDeleter {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Converts interleaved samples of any SDL format, channel count and rate to the mix format with
// SDL's audio stream, whose resampler is band-limited (a plain interpolation would leave mirror
// images of the high partials). Null with the reason in `error`.
std::optional<std::vector<float>> ToMixFormat(const void* data, std::size_t bytes, SDL_AudioFormat format,
                                              int channels, int rate, std::string& error) {
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (frameBytes <= 0 || bytes > static_cast<std::size_t>(INT_MAX) / 2) {
    error = "too long or empty format";
    return std::nullopt;
  }
  if (rate < AudioClip::kMinRate || rate > AudioClip::kMaxRate) {
    error = StrCat("sample rate ", rate, " Hz is outside ", AudioClip::kMinRate, " to ", AudioClip::kMaxRate, " Hz");
    return std::nullopt;
  }
  const std::size_t inFrames = bytes / static_cast<std::size_t>(frameBytes);
  if (static_cast<double>(inFrames) / rate > AudioClip::kMaxSeconds) {
    error = StrCat("longer than ", AudioClip::kMaxSeconds, " s");
    return std::nullopt;
  }
  if (format == AUDIO_F32SYS && rate == kMixRate && (channels == 1 || channels == kMixChannels)) {
    const auto* f = static_cast<const float*>(data);
    if (channels == kMixChannels) return std::vector<float>(f, f + inFrames * kMixChannels);
    std::vector<float> out(inFrames * kMixChannels);
    for (std::size_t i = 0; i < inFrames; ++i) out[i * 2] = out[i * 2 + 1] = f[i];
    return out;
  }
  if (format == AUDIO_S16SYS && rate == kMixRate && (channels == 1 || channels == kMixChannels)) {
    // 16-bit files at the mix rate (the music) only change format: done here in one pass, as SDL's
    // converter scales them (by 1/32768), without its stream's copies.
    const auto* s = static_cast<const Sint16*>(data);
    constexpr float kScale = 1.0f / 32768.0f;
    std::vector<float> out(inFrames * kMixChannels);
    if (channels == kMixChannels)
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(s[i]) * kScale;
    else
      for (std::size_t i = 0; i < inFrames; ++i) out[i * 2] = out[i * 2 + 1] = static_cast<float>(s[i]) * kScale;
    return out;
  }
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
      SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, kMixChannels, kMixRate));
  if (stream == nullptr) {
    error = StrCat("unsupported format (", channels, " channels at ", rate, " Hz): ", SDL_GetError());
    return std::nullopt;
  }
  // The stream keeps the resampler's last stretch back even when flushed; trailing silence pushes
  // it out, and the output is cut back to the clip's own length.
  const std::size_t padFrames = static_cast<std::size_t>(rate) / 8 + 4096;
  // Unsigned 8-bit samples are silent at their midpoint, every other format at zero.
  const Uint8 silent = format == AUDIO_U8 ? 0x80 : 0x00;
  const std::vector<Uint8> silence(padFrames * static_cast<std::size_t>(frameBytes), silent);
  if (SDL_AudioStreamPut(stream.get(), data, static_cast<int>(inFrames * frameBytes)) != 0 ||
      SDL_AudioStreamPut(stream.get(), silence.data(), static_cast<int>(silence.size())) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    error = StrCat("conversion failed: ", SDL_GetError());
    return std::nullopt;
  }
  const auto outFrames = static_cast<std::size_t>(
      std::ceil(static_cast<double>(inFrames) * kMixRate / static_cast<double>(rate)));
  std::vector<float> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
  const int got = SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size() * sizeof(float)));
  if (got < 0) {
    error = StrCat("conversion failed: ", SDL_GetError());
    return std::nullopt;
  }
  out.resize(std::min(static_cast<std::size_t>(got) / sizeof(float), outFrames * kMixChannels));
  return out;
}

// A broken file may hold infinities or not-a-numbers; they would poison the whole mix.
void DropNonFinite(std::vector<float>& samples) {
  for (float& s : samples)
    if (!std::isfinite(s)) s = 0.0f;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int rate,
                                                        int channels) {
  if (rate <= 0 || (channels != 1 && channels != 2)) {
    Log::Error(StrCat("AudioClip ", name, ": unsupported format (", channels, " channels at ", rate, " Hz)"));
    return nullptr;
  }
  std::string error;
  auto out = ToMixFormat(samples.data(), samples.size_bytes(), AUDIO_F32SYS, channels, rate, error);
  if (!out) {
    Log::Error(StrCat("AudioClip ", name, ": ", error));
    return nullptr;
  }
  DropNonFinite(*out);
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(*out)));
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
  std::string error;
  auto out = ToMixFormat(buffer, length, spec.format, spec.channels, spec.freq, error);
  SDL_FreeWAV(buffer);
  if (!out) {
    Log::Error(StrCat("AudioClip: ", path, ": ", error));
    return nullptr;
  }
  DropNonFinite(*out);
  std::string name = path.substr(path.find_last_of('/') + 1);
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(*out)));
}

}  // namespace engine::audio
