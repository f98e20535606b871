#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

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
  mixer.SetVolume(effect, 0.5f);
  mixer.SetLoop(music, true);
  mixer.Play(music);
  mixer.Play(effect);
  std::vector<float> out(10 * 2, 0.0f);
  mixer.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  mixer.SetVolume(effect, 7.0f);  // kept to 1
  mixer.Mix(out.data(), 10);
  EXPECT_GT(out[0], AudioMixer::kLimiterKnee);  // 0.25 + 1, limited below full scale
  EXPECT_LT(out[0], 1.0f);
  mixer.Advance(200);
  EXPECT_FALSE(mixer.IsPlaying(effect));
  EXPECT_TRUE(mixer.IsPlaying(music));
}

// A destroyed voice's id never reaches the voice that takes its place; past the last voice a play
// stays silent, said once in the log.
TEST(AudioMixer, StaleIdsReachNothingAndTheVoicesAreBounded) {
  LogCapture log;
  AudioMixer mixer;
  const auto clip = Tone(440.0, 0.1);
  const auto old = mixer.CreateVoice();
  mixer.DestroyVoice(old);
  const auto fresh = mixer.CreateVoice();
  ASSERT_NE(fresh, old);
  mixer.SetClip(fresh, clip);
  mixer.SetClip(old, clip);
  mixer.Play(old);
  EXPECT_FALSE(mixer.IsPlaying(fresh));
  EXPECT_FALSE(mixer.IsPlaying(old));

  for (std::size_t i = 1; i < AudioMixer::kMaxVoices; ++i) ASSERT_NE(mixer.CreateVoice(), 0u);
  EXPECT_EQ(mixer.CreateVoice(), 0u);
  EXPECT_EQ(mixer.CreateVoice(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error, "voices are in use"), 1);
  mixer.DestroyVoice(fresh);
  EXPECT_NE(mixer.CreateVoice(), 0u);
}

std::shared_ptr<const AudioClip> Shipped(const char* file) {
  return AudioClip::LoadWav(std::string(INKGUARD_CONTENT_DIR) + "/sounds/" + file);
}

// A busy level at the default volumes: music, a bomb, a death and the contact sound restarted
// on fresh voices at every physics step. The sum goes well past full scale; what comes out never
// reaches it. One sound alone (under the limiter's knee) comes out exactly as its clip.
TEST(AudioMixer, BusyScenesNeverClipAndASingleSoundPlaysAsItIs) {
  AudioMixer mixer;
  auto start = [&](const std::shared_ptr<const AudioClip>& clip, bool loop) {
    const auto v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.SetVolume(v, 0.6f);
    mixer.SetLoop(v, loop);
    mixer.Play(v);
  };
  const auto collide = Shipped("Collide.wav");
  start(Shipped("Music1.wav"), true);
  start(Shipped("Bomb.wav"), false);
  start(Shipped("Die.wav"), false);
  constexpr std::size_t kStep = kMixRate / 50;  // 0.02 s
  std::vector<float> out(kStep * 2);
  int fullScale = 0;
  float loudest = 0.0f;
  for (int step = 0; step < 50; ++step) {
    if (step < 10) start(collide, false);
    mixer.Mix(out.data(), kStep);
    for (float s : out) {
      fullScale += std::fabs(s) >= 1.0f ? 1 : 0;
      loudest = std::max(loudest, std::fabs(s));
    }
  }
  EXPECT_EQ(fullScale, 0);
  EXPECT_GT(loudest, AudioMixer::kLimiterKnee);  // the scene really was loud

  AudioMixer single;
  const auto tap = Shipped("Tap.wav");
  const auto v = single.CreateVoice();
  single.SetClip(v, tap);
  single.Play(v);
  std::vector<float> alone(tap->Samples().size());
  single.Mix(alone.data(), tap->Frames());
  EXPECT_EQ(alone, tap->Samples());
}

// Goertzel: the amplitude of one frequency in the left channel, away from the clip's ends.
double Amplitude(const AudioClip& clip, double hz) {
  const std::vector<float>& s = clip.Samples();
  const double c = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / kMixRate);
  double s1 = 0.0, s2 = 0.0;
  std::size_t n = 0;
  for (std::size_t f = 2000; f + 2000 < clip.Frames(); ++f, ++n) {
    const double x = s[f * 2] + c * s1 - s2;
    s2 = s1;
    s1 = x;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(n) * 2.0;
}

// A clip at the sounds' rate (22050 Hz) converted to the mix rate: a tone keeps its level and
// leaves no mirror image at 22050 Hz minus its frequency.
TEST(AudioClip, RateConversionLeavesNoImageTones) {
  struct Case {
    double hz;
    double maxImageDb;
  };
  const Case cases[] = {{4000.0, -50.0}, {8000.0, -20.0}};
  for (const Case& c : cases) {
    std::vector<float> mono(22050);
    for (std::size_t i = 0; i < mono.size(); ++i)
      mono[i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * c.hz * static_cast<double>(i) / 22050.0));
    const auto clip = AudioClip::FromSamples("tone", mono, 22050, 1);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(static_cast<double>(clip->Frames()), 44100.0, 1.0);
    const double tone = Amplitude(*clip, c.hz);
    EXPECT_GT(20.0 * std::log10(tone / 0.5), -1.0) << c.hz;
    EXPECT_LT(20.0 * std::log10(Amplitude(*clip, 22050.0 - c.hz) / tone), c.maxImageDb) << c.hz;
  }
}

// A mono 16-bit WAV file of `frames` silent frames at `rate`.
// A 16-bit PCM file of the given interleaved samples.
std::string WavOf(int rate, int channels, const std::vector<Sint16>& samples) {
  std::string out;
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF); };
  auto u16 = [&](std::uint16_t v) { out += static_cast<char>(v & 0xFF); out += static_cast<char>(v >> 8); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto frameBytes = static_cast<std::uint16_t>(2 * channels);
  out += "RIFF";
  u32(36 + bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * frameBytes);
  u16(frameBytes);
  u16(16);
  out += "data";
  u32(bytes);
  for (Sint16 v : samples) u16(static_cast<std::uint16_t>(v));
  return out;
}

std::string Wav(int rate, std::uint32_t frames) { return WavOf(rate, 1, std::vector<Sint16>(frames, 0)); }

// Files at the mix rate only change format, without SDL's stream: what comes out is what SDL's
// converter gives for the same samples, mono spread over both channels.
TEST(AudioClip, SixteenBitFilesAtTheMixRateConvertAsSdlDoes) {
  LogCapture log;
  testsupport::TempFolder dir;
  const std::vector<Sint16> samples = {-32768, -32767, -12345, -1, 0, 1, 7, 12345, 32766, 32767};
  for (const int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const auto path = dir.Path() / ("c" + std::to_string(channels) + ".wav");
    testsupport::WriteFile(path, WavOf(kMixRate, channels, samples));
    const auto clip = AudioClip::LoadWav(path.string());
    ASSERT_NE(clip, nullptr) << log.Dump();

    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), kMixRate, AUDIO_F32SYS, kMixChannels, kMixRate);
    ASSERT_NE(stream, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * 2)), 0);
    ASSERT_EQ(SDL_AudioStreamFlush(stream), 0);
    std::vector<float> sdl(samples.size() / static_cast<std::size_t>(channels) * kMixChannels);
    const int got = SDL_AudioStreamGet(stream, sdl.data(), static_cast<int>(sdl.size() * sizeof(float)));
    SDL_FreeAudioStream(stream);
    ASSERT_EQ(got, static_cast<int>(sdl.size() * sizeof(float)));
    EXPECT_EQ(clip->Samples(), sdl);
  }
}

// A broken or hostile file must not make the game convert it into gigabytes of samples.
TEST(AudioClip, OutlandishRatesAndLengthsAreRefused) {
  LogCapture log;
  testsupport::TempFolder dir;
  struct Case {
    int rate;
    std::uint32_t frames;
    const char* reason;  // null: loads
  };
  const Case cases[] = {
      {22050, 2205, nullptr},
      {1, 10, "sample rate 1 Hz is outside 1000 to 384000 Hz"},
      {1000, 601000, "longer than 600 s"},
  };
  for (const Case& c : cases) {
    const auto path = dir.Path() / ("r" + std::to_string(c.rate) + ".wav");
    testsupport::WriteFile(path, Wav(c.rate, c.frames));
    const auto clip = AudioClip::LoadWav(path.string());
    if (c.reason == nullptr) {
      ASSERT_NE(clip, nullptr) << log.Dump();
      EXPECT_NEAR(clip->LengthSeconds(), 0.1, 1e-3);
    } else {
      EXPECT_EQ(clip, nullptr) << c.rate;
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << log.Dump();
    }
  }
  const std::vector<float> few(10, 0.0f);
  EXPECT_EQ(AudioClip::FromSamples("low", few, 500, 1), nullptr);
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

// A long run plays thousands of contact sounds: the record keeps only the latest, and with the
// audio device there is no record at all.
TEST_F(AudioSourceTest, ThePlayRecordIsBoundedAndKeptOnlyWithoutADevice) {
  auto* source = Eng().CreateObject("Effect")->AddComponent<AudioSource>();
  source->SetClip(Tone(440, 0.05));
  AudioSystem& audio = AudioSystem::Of(Eng());
  const std::size_t plays = AudioSystem::kMaxPlayRecords + 500;
  for (std::size_t i = 0; i < plays; ++i) {
    source->SetVolume(static_cast<float>(i) / static_cast<float>(plays));
    source->Play();
  }
  ASSERT_EQ(audio.Plays().size(), AudioSystem::kMaxPlayRecords);
  EXPECT_FLOAT_EQ(audio.Plays().back().volume, static_cast<float>(plays - 1) / static_cast<float>(plays));
  EXPECT_FLOAT_EQ(audio.Plays().front().volume, 500.0f / static_cast<float>(plays));

  if (!audio.UseDevice()) GTEST_SKIP() << "no audio device (SDL_AUDIODRIVER=dummy gives one)\n" << log_.Dump();
  EXPECT_TRUE(audio.Plays().empty());
  source->Play();
  EXPECT_TRUE(audio.Plays().empty());
  EXPECT_TRUE(source->IsPlaying());
}

// The audio thread mixes while the main thread keeps changing clips and restarting voices: every
// clip a voice dropped is freed on the main thread once the mix no longer holds it (under the
// address sanitizer a clip freed too early is caught), and nothing is left behind.
TEST(AudioMixer, MixingOnAnotherThreadWhileTheMainThreadChangesVoices) {
  AudioMixer mixer;
  std::vector<AudioMixer::VoiceId> voices;
  for (int i = 0; i < 16; ++i) voices.push_back(mixer.CreateVoice());
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> out(256 * 2);
    while (!done.load()) mixer.Mix(out.data(), 256);
  });
  for (int round = 0; round < 3000; ++round) {
    const AudioMixer::VoiceId v = voices[static_cast<std::size_t>(round) % voices.size()];
    mixer.SetClip(v, Tone(200.0 + round, 0.01));
    mixer.SetPitch(v, 0.8f + 0.0001f * static_cast<float>(round));
    mixer.Play(v);
    if (round % 7 == 0) {
      mixer.DestroyVoice(voices[0]);
      voices[0] = mixer.CreateVoice();
    }
  }
  done.store(true);
  audio.join();
  std::vector<float> out(256 * 2);
  mixer.Mix(out.data(), 256);
  mixer.CollectRetiredClips();
  EXPECT_EQ(mixer.RetiredClipCount(), 0u);
}

}  // namespace
