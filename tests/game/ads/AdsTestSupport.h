#pragma once
// A headless engine with a fixed wall clock, an in-memory preference store and the recording ad
// fake installed, and helpers that build the ads controller and drive its start.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdsController.h"
#include "game/screens/UIStateMachine.h"
#include "platform/PlatformKits.h"
#include "platform/ads/FakeAdMediation.h"
#include "tests/support/EngineTest.h"

namespace adstest {

struct Kits {
  engine::MemoryPreferenceStore prefs;
  platform::FakeAdMediation ads;
};

// The metadata block of a child-directed or a general start, as the fake records it.
inline std::vector<std::string> Meta(bool child) {
  const char* flag = child ? "true" : "false";
  std::vector<std::string> calls;
  for (const char* key : {"is_child_directed", "AdMob_TFCD", "AdColony_COPPA", "AppLovin_AgeRestrictedUser",
                          "InMobi_AgeRestricted", "Mintegral_COPPA", "Vungle_coppa"})
    calls.push_back(std::string("SetMetaData ") + key + "=" + flag);
  calls.push_back(std::string("SetMetaData Pangle_COPPA=") + (child ? "1" : "0"));
  calls.push_back(std::string("SetMetaData DesktopAds_ChildDirected=") + flag);
  calls.push_back(std::string("SetMetaData AdMob_MaxContentRating=") +
                  (child ? "MAX_AD_CONTENT_RATING_PG" : "MAX_AD_CONTENT_RATING_MA"));
  if (child) calls.push_back("SetSegment children 12");
  return calls;
}
inline std::vector<std::string> FirstLoads() {
  return {"LoadInterstitial", "LoadRewardedVideo", "LoadBanner Standard Bottom", "HideBanner"};
}
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}


// Kits come first so that they outlive the engine and its teardown hooks.
class AdsTest : protected Kits, public testsupport::EngineTest {
 protected:
  static constexpr int kFramesPerSecond = 50;

  AdsTest() {
    auto clock = std::make_unique<engine::ManualWallClock>(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600);
    clock_ = clock.get();
    Eng().SetClock(std::move(clock));
    Eng().SetPreferences(&prefs);
    platform::PlatformKits::SetAds(&ads);
  }

  game::AdsController* MakeController(game::UIStateMachine* machine = nullptr) {
    engine::GameObject* object = Eng().CreateObject("AdsController");
    object->SetActive(false);
    controller_ = object->AddComponent<game::AdsController>();
    controller_->_stateMachine = machine;
    object->SetActive(true);
    return controller_;
  }

  // A state machine with these states opened and black-listed; no panels.
  game::UIStateMachine* MakeStateMachine(std::vector<game::UIState> opened, std::vector<game::UIState> blackList) {
    auto* machine = Eng().CreateObject("UIStateMachine")->AddComponent<game::UIStateMachine>();
    machine->_openedPanels = std::move(opened);
    machine->_blackList = std::move(blackList);
    return machine;
  }

  // Stored age, controller, the service's start and Boot, then the frame after which rewarded
  // requests are heard.
  game::AdsController* StartBooted(int age = 30, game::UIStateMachine* machine = nullptr) {
    prefs.SetInt("user_age", age);
    MakeController(machine);
    Driver().RunFrames(2);  // the service reports its start; the first loads are asked for
    controller_->Boot().Forget();
    Driver().RunFrame();
    return controller_;
  }

  void AdvanceWallClock(double seconds) {
    clock_->Advance(std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6)));
  }
  void RunGameSeconds(double seconds) { Driver().RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }

  // Raises the rewarded request and records its answers.
  void RequestReward(std::vector<game::AdvertisementStatus>* answers, const char* tag = "f") {
    game::AdsController::OnShowReward.Raise(tag, [answers](game::AdvertisementStatus status) { answers->push_back(status); });
  }

  engine::ManualWallClock* clock_ = nullptr;
  game::AdsController* controller_ = nullptr;
};

}  // namespace adstest
