#pragma once
// The ad-mediation kit for tests. It records every call the game makes, in order, and answers as
// the test says: at once through Emit (the test runs on the main thread), or a number of frames
// after the call, in the update phase, like a service would. Nothing is drawn.
//
// Calls as recorded:
//   "SetMetaData is_child_directed=true"   "SetSegment children 12"   "Init"   "ValidateIntegration"
//   "LoadInterstitial"   "ShowInterstitial"   "LoadRewardedVideo"   "ShowRewardedVideo"
//   "LoadBanner Standard Bottom"   "DisplayBanner"   "HideBanner"   "Pause true"   "Pause false"
// The keys passed to Init are kept apart (InitKeys), never in the call list.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdMediation.h"

namespace platform {

class FakeAdMediation : public AdMediation {
 public:
  // How a shown rewarded video ends, answerFrames after the show.
  enum class RewardedEnd {
    Earned,               // rewarded, then closed
    ClosedWithoutReward,  // closed only
    ShowFailed,           // show failed
    ByHand,               // nothing: the test emits what it wants
  };
  // How an interstitial load ends, answerFrames after the load.
  enum class InterstitialLoadEnd { Ready, Failed, ByHand };
  // How a shown interstitial goes: opened the next frame and closed answerFrames later, or by hand.
  enum class InterstitialShowEnd { OpenedThenClosed, ByHand };

  struct Answers {
    // The settings asset; none: it cannot be read.
    std::optional<AdSettingsAsset> settings = AdSettingsAsset{"fake-app-key"};
    // Frames from Init to InitializationCompleted; none: never (or by hand).
    std::optional<int> initFrames = 1;
    // What IsRewardedVideoAvailable answers, and whether a rewarded load makes a video available.
    bool rewardedAvailable = true;
    RewardedEnd rewardedEnd = RewardedEnd::ByHand;
    InterstitialLoadEnd interstitialLoad = InterstitialLoadEnd::Ready;
    InterstitialShowEnd interstitialShow = InterstitialShowEnd::ByHand;
    // Frames from LoadBanner to BannerLoaded; none: never (or by hand).
    std::optional<int> bannerFrames = 1;
    // Frames from a load or show to its scripted answer (at least 1).
    int answerFrames = 1;
  };

  FakeAdMediation() = default;
  explicit FakeAdMediation(Answers answers) : answers_(std::move(answers)) {}

  std::optional<AdSettingsAsset> ReadSettingsAsset(std::string& why) override;
  void SetMetaData(std::string_view key, std::string_view value) override;
  void SetSegment(const AdSegment& segment) override;
  void Init(const std::string& appKey) override;
  void ValidateIntegration() override { Record("ValidateIntegration"); }
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return answers_.rewardedAvailable; }
  void LoadRewardedVideo() override;
  void ShowRewardedVideo() override;
  void LoadBanner(BannerSize size, BannerPosition position, std::string_view placement) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;

  Answers& Settings() { return answers_; }
  // Raises an event now, as the service would (an interstitial closed also stops being shown).
  void Emit(AdEvent event);
  void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }

  const std::vector<std::string>& Calls() const { return calls_; }
  int Count(std::string_view call) const;
  void ClearCalls() { calls_.clear(); }
  const std::vector<std::string>& InitKeys() const { return initKeys_; }
  bool BannerLoaded() const { return bannerLoaded_; }
  // Loaded and last asked to display.
  bool BannerVisible() const { return bannerLoaded_ && bannerDisplayed_; }

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  // Runs the answer `frames` frames from now, in the update phase, while this kit lives.
  void After(int frames, std::function<void()> answer);

  Answers answers_;
  std::vector<std::string> calls_;
  std::vector<std::string> initKeys_;
  bool interstitialReady_ = false;
  bool bannerLoaded_ = false;
  bool bannerDisplayed_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace platform
