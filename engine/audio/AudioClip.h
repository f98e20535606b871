#pragma once
// A sound held in memory in the mixer's own format: interleaved stereo float samples at the mix
// rate, so that playing it needs no conversion but the pitch's resampling.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

class AudioClip {
 public:
  // What a sound may be: anything else is refused at load (a broken or hostile file would
  // otherwise ask for gigabytes of samples).
  static constexpr int kMinRate = 1000;
  static constexpr int kMaxRate = 384000;
  static constexpr int kMaxSeconds = 600;
  // Sound files larger than this are refused before they are read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

  // Reads a WAV file (a regular file only) and converts it to the mix format; null (with the
  // reason logged) on failure.
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);
  // Samples interleaved with `channels` channels (1 or 2) at `rate`; converted to the mix format.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> samples, int rate,
                                                      int channels);

  const std::string& Name() const { return name_; }
  std::size_t Frames() const { return samples_.size() / kMixChannels; }
  // Length in seconds at the normal pitch.
  double LengthSeconds() const { return static_cast<double>(Frames()) / kMixRate; }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace engine::audio
