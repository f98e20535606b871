/*
 * Drives the game's sound controller with scripted random values and checks the results in the
 * audio system's record of started clips, the pool of sources and the log. The fixture fills in
 * tracks, sound rows and saved volumes but leaves the controller unbooted, so a test can push
 * random values before it calls Boot. After that, sound requests travel through the static
 * OnPlaySound event. Clip lengths and frame counts belong together, at 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "game/audio/AudioController.h"
#include "game/audio/ButtonClicker.h"
#include "game/save/SaveController.h"
#include "game/screens/BasePanel.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"
#include "tests/game/screens/PanelTestSupport.h"

using namespace engine;
using namespace engine::audio;
using namespace game;

namespace {

// Only the length matters, so the samples are constant: a 0.1 s clip lasts 5 frames of 0.02 s.
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kMixRate), 0.1f);
  auto clip = AudioClip::FromSamples(name, samples, kMixRate, 1);
  return clip;
}

class AudioControllerTest : public testsupport::EngineTest {
 protected:
  // The engine takes ownership of the random source, so a raw pointer is kept for pushing values
  // later.
  AudioControllerTest() {
    auto random = std::make_unique<ScriptedRandom>();
    random_ = random.get();
    Eng().SetRandom(std::move(random));
    save_ = Eng().CreateObject("Save")->AddComponent<SaveController>();
    save_->SaveData.MusicVolume = 0.3f;
    save_->SaveData.SoundVolume = 0.7f;
    SaveController::instance = save_;
    GameObject* o = Eng().CreateObject("Audio");
    audio_ = o->AddComponent<AudioController>();
    music_ = o->AddComponent<AudioSource>();
    audio_->_sourceMusic = music_;
    audio_->_music = {Clip("track0", 1.0), Clip("track1", 2.0)};
    // Tap has two rows to show which one is chosen. Buy has a row with a null clip and Win has
    // none; both count as missing.
    audio_->_sounds = {{SoundType::Tap, Clip("tap", 0.1)}, {SoundType::Tap, Clip("tap-second-row", 0.1)},
                       {SoundType::Bomb, Clip("bomb", 0.5)}, {SoundType::Buy, nullptr}};
  }
  void Boot() {
    audio_->Boot();
    Driver().RunFrame();
  }
  static void Play(SoundType t) {
    if (AudioController::OnPlaySound.HasListeners()) AudioController::OnPlaySound.Raise(t);
  }
  std::vector<PlayRecord> Plays(const std::string& clip) const {
    std::vector<PlayRecord> out;
    for (const auto& p : AudioSystem::Of(const_cast<Engine&>(Eng())).Plays())
      if (p.clip == clip) out.push_back(p);
    return out;
  }
  // Lets the const method Plays reach the engine. It hides the base class's Eng, so the non-const
  // form is declared again below.
  const Engine& Eng() const { return const_cast<AudioControllerTest*>(this)->testsupport::EngineTest::Eng(); }
  Engine& Eng() { return testsupport::EngineTest::Eng(); }

  ScriptedRandom* random_ = nullptr;
  SaveController* save_ = nullptr;
  AudioController* audio_ = nullptr;
  AudioSource* music_ = nullptr;
};

TEST_F(AudioControllerTest, RequestBeforeBootIsDropped) {
  Play(SoundType::Tap);
  audio_->UpdateVolumes();  // harmless before boot
  EXPECT_TRUE(AudioSystem::Of(Eng()).Plays().empty());
  EXPECT_TRUE(audio_->_sourcesSounds.empty());
}

TEST_F(AudioControllerTest, BootSetsVolumesAndStartsTheMusicLoopInScaledTime) {
  // One value is drawn for each track: 1 picks track1 for the start, 0 picks track0 to follow it.
  random_->PushInt(1);
  random_->PushInt(0);
  Boot();
  EXPECT_TRUE(audio_->IsBooted);
  EXPECT_FLOAT_EQ(music_->Volume(), 0.3f);
  ASSERT_EQ(Plays("track1").size(), 1u);
  EXPECT_FALSE(music_->Loop());
  Eng().GetTime().SetTimeScale(0.0);  // the track runs out in real time, the next waits for game time
  // 150 frames are 3 s, longer than the 2 s of track1, so the source falls silent while the
  // stopped game clock holds back the next track. The 101 frames below give just over 2 s of game
  // time.
  Driver().RunFrames(150);
  EXPECT_FALSE(music_->IsPlaying());
  EXPECT_TRUE(Plays("track0").empty());
  Eng().GetTime().SetTimeScale(1.0);
  Driver().RunFrames(101);
  EXPECT_EQ(Plays("track0").size(), 1u);
}

TEST_F(AudioControllerTest, PoolGrowsOnDemandAndReusesIdleSources) {
  Boot();
  random_->PushFloat(0.85f);
  random_->PushFloat(1.15f);
  Play(SoundType::Tap);
  Play(SoundType::Tap);  // same frame, the first still plays: a second source
  ASSERT_EQ(audio_->_sourcesSounds.size(), 2u);
  EXPECT_FLOAT_EQ(audio_->_sourcesSounds[0]->Pitch(), 0.85f);
  EXPECT_FLOAT_EQ(audio_->_sourcesSounds[1]->Pitch(), 1.15f);
  EXPECT_FLOAT_EQ(audio_->_sourcesSounds[0]->Volume(), 0.7f);
  EXPECT_EQ(Plays("tap").size(), 2u);  // the first row of the type wins
  EXPECT_TRUE(Plays("tap-second-row").empty());
  // 10 frames are 0.2 s, twice the length of a tap, so the bomb finds an idle source and needs no
  // third one.
  Driver().RunFrames(10);  // both have finished
  Play(SoundType::Bomb);
  EXPECT_EQ(audio_->_sourcesSounds.size(), 2u);
  EXPECT_FLOAT_EQ(Plays("bomb").at(0).pitch, 0.85f);  // the idle source keeps its stored pitch
}

TEST_F(AudioControllerTest, PitchOfNewSourcesStaysWithinPointTwoOfOne) {
  // Replaces the scripted source, so random_ is not used in this test. The twenty requests fall in
  // one frame, so no source is idle and each needs a new one.
  Eng().SetRandom(std::make_unique<SeededRandom>(7));
  Boot();
  for (int i = 0; i < 20; ++i) Play(SoundType::Bomb);
  ASSERT_EQ(audio_->_sourcesSounds.size(), 20u);
  for (const auto& s : audio_->_sourcesSounds) {
    EXPECT_GE(s->Pitch(), 0.8f);
    EXPECT_LE(s->Pitch(), 1.2f);
  }
}

TEST_F(AudioControllerTest, MissingRowIsLoggedAndPlaysNothing) {
  Boot();
  Play(SoundType::Win);
  Play(SoundType::Buy);  // a row without a clip
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "No sound Win"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "No sound Buy"));
  EXPECT_TRUE(audio_->_sourcesSounds.empty());
}

TEST_F(AudioControllerTest, VolumeChangeReachesPlayingSourcesAndIsKeptInRange) {
  Boot();
  Play(SoundType::Bomb);
  ASSERT_TRUE(audio_->_sourcesSounds[0]->IsPlaying());
  struct Case {
    float music, sound, musicHeard, soundHeard;
  };
  // The second case is out of range at both ends: 1.7 is heard as 1.0 and -0.4 as 0.0.
  const Case cases[] = {{0.1f, 0.9f, 0.1f, 0.9f}, {1.7f, -0.4f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    save_->SaveData.MusicVolume = c.music;
    save_->SaveData.SoundVolume = c.sound;
    audio_->UpdateVolumes();
    EXPECT_FLOAT_EQ(music_->Volume(), c.musicHeard);
    EXPECT_FLOAT_EQ(audio_->_sourcesSounds[0]->Volume(), c.soundHeard);
  }
}

TEST_F(AudioControllerTest, TapSoundSurvivesThePanelClosing) {
  Boot();
  GameObject* canvas = testsupport::MakeCanvas(Eng());
  auto* panel = testsupport::MakePanel(Eng(), canvas, "Game", UIState::Game);
  panel->button->Owner().AddComponent<ButtonClicker>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    panel->Open();
    Driver().RunFrames(testsupport::kFadeFrames);
    // Emptied in each round, so the one tap expected below is this round's; the panel's click
    // count keeps adding up.
    AudioSystem::Of(Eng()).ClearPlays();
    panel->button->Press();
    EXPECT_EQ(panel->clicks, round + 1);
    EXPECT_EQ(Plays("tap").size(), 1u);
    panel->Close();
    Driver().RunFrames(testsupport::kFadeFrames);
    // The panel's own handler is gone, the tap sound's stays (and sounds again in the next round).
    EXPECT_EQ(panel->button->OnClick().ListenerCount(), 1u);
  }
}

}  // namespace
