#pragma once
// A headless engine with a fixed clock and zone (2024-03-15 09:30 UTC, +03:00), a recording random
// source, an in-memory preference store and the stand-in kits, plus the start-up scene: the age
// screen with CustomStart, the loading blocker, the save controller with its cloud wrapper.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/boot/BaseBoot.h"
#include "game/boot/CustomStart.h"
#include "game/boot/LoaderBlocker.h"
#include "game/save/CloudController.h"
#include "game/save/SaveController.h"
#include "game/save/SaveDataText.h"
#include "platform/PlatformKits.h"
#include "platform/apps/SimulatedAppServices.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/launch/WorkerTasks.h"
#include "platform/store/SimulatedCloudStore.h"
#include "platform/store/SimulatedStoreServices.h"
#include "tests/support/EngineTest.h"

namespace startuptest {

// Counts the writes, so that tests can tell whether a save happened.
class CountingPreferenceStore : public engine::MemoryPreferenceStore {
 public:
  void SetString(std::string_view key, std::string_view value) override {
    ++stringWrites;
    MemoryPreferenceStore::SetString(key, value);
  }
  int stringWrites = 0;
};

// Answers queued indexes and remembers every range asked for.
class RecordingRandom : public engine::Random {
 public:
  int Range(int minInclusive, int maxExclusive) override {
    ranges.emplace_back(minInclusive, maxExclusive);
    if (answers.empty()) return minInclusive;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  float Range(float minInclusive, float /*maxInclusive*/) override { return minInclusive; }
  std::vector<int> answers;
  std::vector<std::pair<int, int>> ranges;
};

// A booter that notes when it is booted and when its base boot ends; with runsBase false it acts
// at once and never sets IsBooted, like the ads controller.
class ProbeBooter : public game::BaseBoot {
 public:
  ProbeBooter(std::vector<std::string>* journal, std::string name, bool runsBase = true)
      : journal_(journal), name_(std::move(name)), runsBase_(runsBase) {}

  engine::Task<> Boot() override {
    ++bootCalls;
    bootFrame = GetEngine().GetTime().FrameCount();
    journal_->push_back(name_);
    if (!runsBase_) co_return;
    engine::Handle<ProbeBooter> self(this);
    engine::Task<> base = BaseBoot::Boot();
    co_await base;
    if (ProbeBooter* probe = self.Get()) probe->bootedFrame = probe->GetEngine().GetTime().FrameCount();
  }

  int bootCalls = 0;
  std::int64_t bootFrame = -1;
  std::int64_t bootedFrame = -1;

 private:
  std::vector<std::string>* journal_;
  std::string name_;
  bool runsBase_;
};

struct Kits {
  CountingPreferenceStore prefs;
  platform::SimulatedStoreServices store;
  platform::SimulatedCloudStore cloud;
  platform::SimulatedAppServices apps;
  platform::DesktopHaptics haptics;
};

// Kits come first so that they outlive the engine and its teardown hooks.
class StartupFixture : protected Kits, public testsupport::EngineTest {
 protected:
  static constexpr std::int64_t kFramesPerSecond = 50;  // 20 ms frames

  StartupFixture() {
    auto clock = std::make_unique<engine::ManualWallClock>(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600);
    clock_ = clock.get();
    Eng().SetClock(std::move(clock));
    auto random = std::make_unique<RecordingRandom>();
    random_ = random.get();
    Eng().SetRandom(std::move(random));
    Eng().SetPreferences(&prefs);
    platform::PlatformKits::SetStore(&store);
    platform::PlatformKits::SetCloud(&cloud);
    platform::PlatformKits::SetApps(&apps);
    platform::PlatformKits::SetHaptics(&haptics);
  }
  ~StartupFixture() override { platform::WorkerTasks::JoinAll(); }

  std::int64_t Frame() { return Eng().GetTime().FrameCount(); }
  static std::int64_t Frames(std::int64_t milliseconds) { return milliseconds / 20; }

  // The save controller with its cloud wrapper, on an object of its own.
  game::SaveController* AddSaveController(int delayMs = 0) {
    engine::GameObject* object = Eng().CreateObject("SaveSystem");
    cloudController_ = object->AddComponent<game::CloudController>();
    saveController_ = object->AddComponent<game::SaveController>();
    saveController_->cloudController = cloudController_;
    saveController_->SetDelayInMS(delayMs);
    return saveController_;
  }

  void AddBlocker() {
    engine::GameObject* canvas = Eng().CreateObject("LoaderBlocker");
    blockerObject_ = Eng().CreateObject("Blocker", canvas);
    blocker_ = canvas->AddComponent<game::LoaderBlocker>();
    blocker_->_blocker = blockerObject_;
  }

  game::CustomStart* AddCustomStart(std::vector<game::BaseBoot*> booters, game::BaseBoot* saves) {
    ageScreen_ = Eng().CreateObject("AgeScreen");
    customStart_ = ageScreen_->AddComponent<game::CustomStart>();
    for (game::BaseBoot* b : booters) customStart_->_booters.emplace_back(b);
    customStart_->_saves = saves;
    return customStart_;
  }

  // Removes the age screen; CustomStart is torn down at the end of the next frame. Returns that frame.
  std::int64_t TearDownAgeScreen() {
    Eng().Destroy(ageScreen_);
    Driver().RunFrame();
    return Frame();
  }

  // Loads a record through the real save path: boots the controller and runs until it has loaded.
  void LoadSave() {
    if (saveController_ == nullptr) AddSaveController();
    saveController_->Boot().Forget();
    ASSERT_TRUE(Driver().RunUntil([this] { return saveController_->IsLoaded(); }, 1000)) << log_.Dump();
  }

  static std::string TextOf(const game::SaveData& data) { return game::SaveDataText::Write(data); }

  engine::ManualWallClock* clock_ = nullptr;
  RecordingRandom* random_ = nullptr;
  engine::GameObject* ageScreen_ = nullptr;
  game::CustomStart* customStart_ = nullptr;
  engine::GameObject* blockerObject_ = nullptr;
  game::LoaderBlocker* blocker_ = nullptr;
  game::SaveController* saveController_ = nullptr;
  game::CloudController* cloudController_ = nullptr;
  std::vector<std::string> journal_;
};

}  // namespace startuptest
