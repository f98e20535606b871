#pragma once
// The game's one wrapper over the ad-mediation service (platform::PlatformKits::Ads()).
//
// Start-up: at creation it takes the stored age (QuillonManager::TryGetUserAge) or waits for the
// age screen to announce one, and starts the service with child-directed settings for ages up to
// 12 (a stored 0 included), general-audience ones otherwise. A missing service, settings asset or
// application key is logged and the game goes on without ads. When the service reports that it has
// started, its events are wired (once) and the first interstitial, rewarded video and banner load.
// Boot (from the start-up's booter list) wants the bottom banner and, one frame later, starts
// answering OnShowReward.
//
// Rewarded videos: OnShowReward(tag, callback) shows one when available and answers Completed or
// Failed through the service's events; without a video it answers NotLoaded at once. A video closed
// without the reward answers nothing and keeps the request open until the next rewarded event.
//
// Interstitials: when a victory or losing panel opens (OnStitialState(true)) and more than 100
// wall-clock seconds have passed since the cooldown last started, a ready interstitial shows. Each
// interstitial shown (re)starts the one timed loop: it waits 100 s of game time after the last
// interstitial, gives way to a rewarded video in progress and to a busy screen (the state machine's
// black list) and otherwise shows a ready interstitial. At most one loop runs for the whole run.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "engine/routine/Cancellation.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "game/ads/AdvertisementStatus.h"
#include "game/boot/BaseBoot.h"
#include "game/screens/UIStateMachine.h"

namespace engine {
class ComponentRegistry;
}

namespace platform {
class AdMediation;
}

namespace game {

class AdsController : public BaseBoot {
 public:
  using RewardCallback = std::function<void(AdvertisementStatus)>;

  // Players younger than this (ages up to 12) get the child-directed set-up.
  static constexpr int MAX_CHILDREN_AGE = 13;
  static constexpr int kStitialHoldMs = 1000;

  // Authored: the screen state machine whose black list the timed loop asks.
  engine::Handle<UIStateMachine> _stateMachine;

  // The banner stays hidden for the rest of the run from the next banner update on; not saved.
  bool NoAds = false;
  // The one-second hold after an interstitial opened or closed is running.
  bool IsProgressed = false;
  // A rewarded request is in progress.
  bool IsRewardProcess = false;
  // The last value of OnSetScreenState; nothing reads it.
  bool IsNotGameScreen = false;
  // The last value of OnStitialState: a victory or losing panel is open.
  bool AllowStitial = false;
  // The start of the interstitial cooldown, on the local wall clock.
  engine::WallTime LastStitialTime{};

  static inline engine::Event<bool> OnSetScreenState;
  // true when a victory or losing panel opens, false when it closes.
  static inline engine::Event<bool> OnStitialState;
  // Nothing raises it or listens to it.
  static inline engine::Event<> OnStartInterstitialTimer;
  // (tag, callback): the one rewarded-video request of the game; the tag is not used here.
  static inline engine::Event<std::string, RewardCallback> OnShowReward;

  void Awake() override;
  // Never waits the start delay and never sets IsBooted.
  engine::Task<> Boot() override;

  void ShowBanner();
  void HideBanner();
  void SetNoAds();

  void ShowRewardedAsync(std::string tag, RewardCallback callback);
  // Shows a ready interstitial (Completed) or asks for one (Failed, with the no-interstitial toast);
  // either way the timed loop (re)starts.
  AdvertisementStatus ShowInterstitialAsync();
  // ShowInterstitialAsync when more than 100 s of unscaled time have passed since the last
  // interstitial shown; else Failed.
  AdvertisementStatus ShowInterstitialIfNeededAsync();

  // For tests and the debug console: whether the timed loop runs, and a rewarded answer is pending.
  bool IsInterstitialLoopRunning() const { return loopRunning_; }
  bool HasPendingReward() const { return static_cast<bool>(_rewardedAdsStatus); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void InitSdk(int userAge);
  void EnableYoungMode();
  void DisableYoungMode();
  void SendMetaData(bool child);
  void SetupSegment(const std::string& segmentName, int userAge);
  void InitAd();
  void UpdateBannerState();
  void SetNotGameScreenState(bool isNotGameScreen);

  void CallRewardEnd(AdvertisementStatus status);
  void SetStitialAllow(bool allow);
  bool NewStitialTimer();
  void SetDelayedInterstitial();
  engine::Task<> DelayedInterstitialLoop();
  void StitialClose();
  engine::Task<> StitialHold();
  void TryLoadInterstitial();
  bool InterstitialReady() const;
  bool IsBuzzy() const;
  // The service, once this controller has started it; null before, or when it cannot start.
  platform::AdMediation* Service() const;

  int _interstitialCooldown = 100;  // seconds
  bool _showBanner = false;
  float _lastInterstitial = 0.0f;  // unscaled seconds since start of the last interstitial shown
  RewardCallback _rewardedAdsStatus;
  std::function<void()> _interstitialStatus;  // nothing assigns it
  engine::CancellationSource _token;

  platform::AdMediation* started_ = nullptr;
  bool forwarderMade_ = false;
  bool initAdSubscribed_ = false;
  bool eventsWired_ = false;
  bool rewardListening_ = false;
  bool loopRunning_ = false;
  bool loopWaiting_ = false;
  bool loopRestart_ = false;
};

}  // namespace game
