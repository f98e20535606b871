#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace engine::audio;

namespace {

std::shared_ptr<const AudioClip> Tone(double hz, double seconds, float amplitude = 0.5f) {
  std::vector<float> mono(static_cast<std::size_t>(seconds * kMixRate));
  for (std::size_t i = 0; i < mono.size(); ++i)
    mono[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / kMixRate));
  return AudioClip::FromSamples("tone", mono, kMixRate, 1);
}

// Upward zero crossings of the left channel: twice as many means twice the frequency.
int Crossings(const std::vector<float>& stereo) {
  int n = 0;
  for (std::size_t f = 1; f < stereo.size() / 2; ++f)
    if (stereo[(f - 1) * 2] < 0.0f && stereo[f * 2] >= 0.0f) ++n;
  return n;
}

TEST(AudioMixer, PitchChangesThePlaybackRate) {
  struct Case {
    float pitch;
    int crossings;  // of a 441 Hz tone in 0.1 s of output
  };
  const Case cases[] = {{1.0f, 44}, {2.0f, 88}, {0.5f, 22}};
  for (const Case& c : cases) {
    AudioMixer mixer;
    const auto voice = mixer.CreateVoice();
    mixer.SetClip(voice, Tone(441.0, 1.0));
    mixer.SetPitch(voice, c.pitch);
    mixer.Play(voice);
    std::vector<float> out(4410 * 2, 0.0f);
    mixer.Mix(out.data(), 4410);
    EXPECT_NEAR(Crossings(out), c.crossings, 1) << c.pitch;
    EXPECT_NEAR(mixer.PositionSeconds(voice), 0.1 * c.pitch, 1e-3);
  }
}

TEST(AudioMixer, MixesVoicesWithVolumesAndStopsOrLoopsAtTheEnd) {
  AudioMixer mixer;
  const std::vector<float> ones(100, 1.0f);
  auto clip = AudioClip::FromSamples("dc", ones, kMixRate, 1);
  const auto music = mixer.CreateVoice();
  const auto effect = mixer.CreateVoice();
  mixer.SetClip(music, clip);
  mixer.SetClip(effect, clip);
  mixer.SetVolume(music, 0.25f);
  mixer.SetVolume(effect, 7.0f);  // kept to 1
  mixer.SetLoop(music, true);
  mixer.Play(music);
  mixer.Play(effect);
  std::vector<float> out(10 * 2, 0.0f);
  mixer.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.25 + 1, clipped to full scale
  mixer.SetVolume(effect, 0.5f);
  std::fill(out.begin(), out.end(), 0.0f);
  mixer.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  mixer.Advance(200);
  EXPECT_FALSE(mixer.IsPlaying(effect));
  EXPECT_TRUE(mixer.IsPlaying(music));
}

class AudioSourceTest : public testsupport::EngineTest {};

TEST_F(AudioSourceTest, NullBackendRecordsPlaysAndRunsClipsOutInFrameTime) {
  GameObject* o = Eng().CreateObject("Music");
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(Tone(440, 0.1));
  source->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  source->SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  source->SetVolume(0.6f);
  source->SetPitch(0.5f);
  source->Play();
  ASSERT_EQ(AudioSystem::Of(Eng()).Plays().size(), 1u);
  EXPECT_EQ(AudioSystem::Of(Eng()).Plays()[0].clip, "tone");
  EXPECT_FLOAT_EQ(AudioSystem::Of(Eng()).Plays()[0].volume, 0.6f);
  EXPECT_FLOAT_EQ(AudioSystem::Of(Eng()).Plays()[0].pitch, 0.5f);
  Driver().RunFrames(9);  // 0.18 s of a clip that lasts 0.2 s at half pitch
  EXPECT_TRUE(source->IsPlaying());
  Driver().RunFrames(2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioClip, ShippedSoundsLoad) {
  const char* files[] = {"Tap.wav", "Win.wav", "Bomb.wav", "Collide.wav", "Die.wav", "Music1.wav", "Music2.wav"};
  LogCapture log;
  for (const char* f : files) {
    auto clip = AudioClip::LoadWav(std::string(INKGUARD_CONTENT_DIR) + "/sounds/" + f);
    ASSERT_NE(clip, nullptr) << f << "\n" << log.Dump();
    EXPECT_GT(clip->LengthSeconds(), 0.05) << f;
  }
  EXPECT_EQ(AudioClip::LoadWav("/nonexistent/x.wav"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read /nonexistent/x.wav"));
}

}  // namespace
