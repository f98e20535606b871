#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

AudioMixer::VoiceId AudioMixer::CreateVoice() {
  std::lock_guard lock(mutex_);
  const VoiceId id = next_++;
  voices_.emplace(id, Voice{});
  return id;
}

void AudioMixer::DestroyVoice(VoiceId id) {
  std::lock_guard lock(mutex_);
  voices_.erase(id);
}

void AudioMixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.clip = std::move(clip);
  it->second.playing = false;
  it->second.position = 0.0;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.loop = loop;
}

void AudioMixer::Play(VoiceId id) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.clip == nullptr || it->second.clip->Frames() == 0) return;
  it->second.playing = true;
  it->second.position = 0.0;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.playing = false;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.playing;
}

double AudioMixer::PositionSeconds(VoiceId id) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  return it != voices_.end() ? it->second.position / kMixRate : 0.0;
}

std::size_t AudioMixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v.second.playing; }));
}

void AudioMixer::Step(Voice& v, double frames) {
  const auto length = static_cast<double>(v.clip->Frames());
  v.position += frames;
  if (v.position >= length) {
    if (v.loop) {
      v.position = std::fmod(v.position, length);
    } else {
      v.playing = false;
      v.position = 0.0;
    }
  }
}

void AudioMixer::Advance(std::size_t frames) {
  std::lock_guard lock(mutex_);
  for (auto& [id, v] : voices_)
    if (v.playing) Step(v, static_cast<double>(frames) * v.pitch);
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  std::lock_guard lock(mutex_);
  for (auto& [id, v] : voices_) {
    if (!v.playing) continue;
    const std::vector<float>& s = v.clip->Samples();
    const std::size_t length = v.clip->Frames();
    for (std::size_t f = 0; f < frames && v.playing; ++f) {
      // Linear interpolation between neighbouring frames: the resampling that makes pitch a rate.
      const auto i0 = static_cast<std::size_t>(v.position);
      std::size_t i1 = i0 + 1;
      if (i1 >= length) i1 = v.loop ? 0 : i0;
      const auto frac = static_cast<float>(v.position - static_cast<double>(i0));
      for (int ch = 0; ch < kMixChannels; ++ch) {
        const float a = s[i0 * kMixChannels + ch];
        const float b = s[i1 * kMixChannels + ch];
        out[f * kMixChannels + ch] += (a + (b - a) * frac) * v.volume;
      }
      Step(v, v.pitch);
    }
  }
  for (std::size_t i = 0; i < frames * kMixChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::audio
