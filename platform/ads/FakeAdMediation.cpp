/*
 * Acts as a scripted ad service: a call from the game is written to the call list, then answered
 * as answers_ says by a lambda that After runs some frames later. Reading the settings asset is
 * the exception, answered at once and not recorded. The script is read when the call is made, so a
 * change through Settings() affects later calls, not answers already waiting. Where the script
 * gives no answer, the test supplies it with Emit or SetInterstitialReady.
 */
#include "platform/ads/FakeAdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Task.h"

namespace platform {
namespace {

// Arguments are taken by value because they must outlive the caller's scope while the coroutine is
// suspended. The weak pointer lets it wait without keeping the token alive.
engine::Task<> RunAfterFrames(int frames, std::weak_ptr<char> life, std::function<void()> answer) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  // The answers capture the kit's this, so they must not run once the kit and its token are gone.
  if (life.expired()) co_return;
  answer();
}

}  // namespace

void FakeAdMediation::After(int frames, std::function<void()> answer) {
  if (engine::Scheduler::TryCurrent() == nullptr) {
    engine::Log::Error("Fake ads: no engine is running; an answer was dropped");
    return;
  }
  // Zero and negative counts become 1, so an answer never runs inside the call that asked for it.
  RunAfterFrames(std::max(1, frames), life_, std::move(answer)).Forget();
}

std::optional<AdSettingsAsset> FakeAdMediation::ReadSettingsAsset(std::string& why) {
  if (!answers_.settings) why = "the fake has no settings asset";
  return answers_.settings;
}

void FakeAdMediation::SetMetaData(std::string_view key, std::string_view value) {
  Record(engine::StrCat("SetMetaData ", key, "=", value));
}

void FakeAdMediation::SetSegment(const AdSegment& segment) {
  // The age is added only when set: a segment without one is recorded as "SetSegment children",
  // with no trailing space.
  Record(engine::StrCat("SetSegment ", segment.segmentName, segment.age ? " " + std::to_string(*segment.age) : ""));
}

void FakeAdMediation::Init(const std::string& appKey) {
  Record("Init");
  initKeys_.push_back(appKey);
  if (answers_.initFrames) After(*answers_.initFrames, [this] { Raise(AdEvent::InitializationCompleted); });
}

void FakeAdMediation::LoadInterstitial() {
  Record("LoadInterstitial");
  switch (answers_.interstitialLoad) {
    case InterstitialLoadEnd::Ready:
      After(answers_.answerFrames, [this] { interstitialReady_ = true; });
      break;
    case InterstitialLoadEnd::Failed:
      After(answers_.answerFrames, [this] { Raise(AdEvent::InterstitialLoadFailed); });
      break;
    case InterstitialLoadEnd::ByHand:
      break;
  }
}

void FakeAdMediation::ShowInterstitial() {
  Record("ShowInterstitial");
  // Cleared whatever the script says, so even a show driven by hand needs a new load or
  // SetInterstitialReady afterwards.
  interstitialReady_ = false;
  if (answers_.interstitialShow != InterstitialShowEnd::OpenedThenClosed) return;
  After(1, [this] { Raise(AdEvent::InterstitialShowSucceeded); });
  // The extra frame keeps the close after the opening: with answerFrames 1 they come at frames 1
  // and 2, while 0 would put both at frame 1.
  After(1 + answers_.answerFrames, [this] { Raise(AdEvent::InterstitialClosed); });
}

// Only recorded, since availability comes straight from answers_.rewardedAvailable.
void FakeAdMediation::LoadRewardedVideo() { Record("LoadRewardedVideo"); }

void FakeAdMediation::ShowRewardedVideo() {
  Record("ShowRewardedVideo");
  switch (answers_.rewardedEnd) {
    case RewardedEnd::Earned:
      After(answers_.answerFrames, [this] {
        Raise(AdEvent::RewardedVideoRewarded);
        Raise(AdEvent::RewardedVideoClosed);
      });
      break;
    case RewardedEnd::ClosedWithoutReward:
      After(answers_.answerFrames, [this] { Raise(AdEvent::RewardedVideoClosed); });
      break;
    case RewardedEnd::ShowFailed:
      After(answers_.answerFrames, [this] { Raise(AdEvent::RewardedVideoShowFailed); });
      break;
    case RewardedEnd::ByHand:
      break;
  }
}

void FakeAdMediation::LoadBanner(BannerSize /*size*/, BannerPosition position, std::string_view placement) {
  Record(engine::StrCat("LoadBanner Standard ", BannerPositionName(position), placement.empty() ? "" : " ", placement));
  // Goes through Emit, not Raise, so that bannerLoaded_ is set as well.
  if (answers_.bannerFrames) After(*answers_.bannerFrames, [this] { Emit(AdEvent::BannerLoaded); });
}

void FakeAdMediation::DisplayBanner() {
  Record("DisplayBanner");
  bannerDisplayed_ = true;
}

void FakeAdMediation::HideBanner() {
  Record("HideBanner");
  bannerDisplayed_ = false;
}

void FakeAdMediation::OnApplicationPause(bool paused) { Record(paused ? "Pause true" : "Pause false"); }

void FakeAdMediation::Emit(AdEvent event) {
  // Set before the event is raised, so a listener that asks BannerLoaded() already gets true.
  if (event == AdEvent::BannerLoaded) bannerLoaded_ = true;
  Raise(event);
}

int FakeAdMediation::Count(std::string_view call) const {
  // Compares whole entries, arguments included: "SetSegment" does not count "SetSegment children
  // 12".
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace platform
