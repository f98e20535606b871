// One callback of the audio device: 16 voices (music and effects, half of them at a changed pitch)
// mixed into 1,024 stereo frames, with the limiter working. Target: under 0.2 ms. The callback
// allocates nothing (tests/engine/audio/MixerCallbackAllocationTest.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using namespace engine::audio;

void BM_MixerCallback(benchmark::State& state) {
  AudioMixer mixer;
  std::vector<float> tone(kMixRate * 2);
  for (std::size_t f = 0; f < tone.size() / 2; ++f)
    tone[f * 2] = tone[f * 2 + 1] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(f)));
  const auto clip = AudioClip::FromSamples("tone", tone, kMixRate, 2);
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    const auto v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.SetLoop(v, true);
    mixer.SetPitch(v, i % 2 == 0 ? 1.0f : 0.8f + 0.05f * static_cast<float>(i % 8));
    mixer.Play(v);
  }
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixerCallback)->ArgName("voices")->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
