/*
 * Runs the game's rewarded videos, interstitials and banner on top of the installed ad-mediation
 * service. Control starts in Awake, which hands the user's age to InitSdk now or when it is
 * announced; InitSdk sends the privacy flags and starts the service, and the service's completion
 * event leads to InitAd, which wires the ad events and requests the first loads. After that, ad
 * calls go through Service(), which yields null until the start, so early requests fall through
 * harmlessly. Rewarded videos and the interstitial loop share one cancellation source: the end of
 * a reward cancels it and makes the loop begin its wait again.
 */
#include "game/ads/AdsController.h"

#include <chrono>
#include <exception>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ads/AdsPauseBehavior.h"
#include "game/screens/PopupMessege.h"
#include "packages/quillon/Runtime/QuillonManager.h"
#include "platform/PlatformKits.h"
#include "platform/ads/AdMediation.h"

namespace game {
namespace {

using platform::AdEvent;

// The child-directed flags of the ad networks behind the mediation service, then the content
// rating; sent one key at a time before the service starts. The flag of our own desktop service
// stands where a service's own network goes.
struct MetaRow {
  const char* key;
  const char* child;
  // Both values are spelled out per row because the keys differ in form: one takes 1 and 0, and
  // the rating row takes names instead of booleans.
  const char* everyoneElse;
};
constexpr MetaRow kMetaData[] = {
    {"is_child_directed", "true", "false"},
    {"AdMob_TFCD", "true", "false"},
    {"AdColony_COPPA", "true", "false"},
    {"AppLovin_AgeRestrictedUser", "true", "false"},
    {"InMobi_AgeRestricted", "true", "false"},
    {"Mintegral_COPPA", "true", "false"},
    {"Vungle_coppa", "true", "false"},
    {"Pangle_COPPA", "1", "0"},
    {"DesktopAds_ChildDirected", "true", "false"},
    {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_PG", "MAX_AD_CONTENT_RATING_MA"},
};

constexpr const char* kChildSegment = "children";
// Sent as the segment's age for every user in young mode, whatever the real age: a user of 7 is
// reported as 12.
constexpr int kChildSegmentAge = 12;

// Each id goes with the controller into one binding of InitAd, so that seven listeners of the same
// owner stay distinct.
enum ListenerId : unsigned {
  kRewarded = 1,
  kRewardedShowFailed,
  kRewardedLoadFailed,
  kInterstitialShown,
  kInterstitialClosed,
  kInterstitialLoadFailed,
  kBannerLoaded,
};

}  // namespace

// Null until InitSdk has reached the start, and null again if another service is installed later:
// a new one has received neither Init nor the listeners, so it must not be driven from here.
platform::AdMediation* AdsController::Service() const {
  return started_ != nullptr && platform::PlatformKits::Ads() == started_ ? started_ : nullptr;
}

void AdsController::Awake() {
  engine::Engine& engine = GetEngine();
  _token = engine::CancellationSource();
  // The cooldown counts from here, so NewStitialTimer refuses until a full one has passed since
  // waking.
  LastStitialTime = engine.Clock().Now();
  // Moving a nested object to the root while its parent is being activated would upset that walk.
  if (Owner().Parent() == nullptr) engine.KeepAcrossLoads(&Owner());
  else engine::Log::Warning(engine::StrCat("AdsController on ", Owner().Path(), ": not a scene root; not kept across loads"));
  OnSetScreenState.Add(engine::Bind(this, &AdsController::SetNotGameScreenState));
  OnStitialState.Add(engine::Bind(this, &AdsController::SetStitialAllow));
  int age = 0;
  // A known age starts the ads at once; otherwise InitSdk waits for the announcement.
  if (Velmora::Quillon::QuillonManager::TryGetUserAge(age)) InitSdk(age);
  else Velmora::Quillon::QuillonManager::OnApplyUserAge.Add(engine::Bind(this, &AdsController::InitSdk));
}

void AdsController::InitSdk(int userAge) {
  // Nothing here may stop the age screen from going: every failure is logged and the game goes on
  // without ads.
  try {
    platform::AdMediation* ads = platform::PlatformKits::Ads();
    if (ads == nullptr) {
      engine::Log::Error("Ads: no ad-mediation service is installed; the game goes on without ads");
      return;
    }
    std::string why;
    const std::optional<platform::AdSettingsAsset> asset = ads->ReadSettingsAsset(why);
    if (!asset) {
      engine::Log::Error(engine::StrCat("Ads: cannot read the ad-mediation settings (", why, "); the game goes on without ads"));
      return;
    }
    // A missing key and an empty one differ: a missing key ends here, before anything is sent,
    // while an empty one still gets the flags and the integration check below and only skips the
    // start.
    if (!asset->androidAppKey) {
      engine::Log::Error("Ads: the ad-mediation settings hold no application key; the game goes on without ads");
      return;
    }
    if (!forwarderMade_) {
      forwarderMade_ = true;
      engine::GameObject* forwarder = GetEngine().CreateObject("AdsPauseBehavior");
      forwarder->AddComponent<AdsPauseBehavior>();
      GetEngine().KeepAcrossLoads(forwarder);
    }
    // The limit itself counts as grown up, since the comparison is strict. This has to stay ahead
    // of Init, because the flags must reach the service before it starts.
    if (userAge < MAX_CHILDREN_AGE) EnableYoungMode();
    else DisableYoungMode();
    if (asset->androidAppKey->empty()) {
      engine::Log::Warning("Ads: the service cannot start without an application key");
    } else {
      // Wired once, however often an age is announced.
      if (!initAdSubscribed_) {
        initAdSubscribed_ = true;
        ads->On(AdEvent::InitializationCompleted).Add(engine::Bind(this, &AdsController::InitAd));
      }
      // Set before Init: should the service report completion from inside that call, InitAd would
      // otherwise get null from Service() and wire nothing.
      started_ = ads;
      ads->Init(*asset->androidAppKey);
    }
    ads->ValidateIntegration();
  } catch (const std::exception& e) {
    engine::Log::Error(engine::StrCat("Ads: the service could not start: ", e.what(), "; the game goes on without ads"));
  } catch (...) {
    engine::Log::Error("Ads: the service could not start; the game goes on without ads");
  }
}

void AdsController::SendMetaData(bool child) {
  // Asks the kits directly instead of Service(), which is still null at the first start because
  // the flags go out before started_ is set.
  platform::AdMediation* ads = platform::PlatformKits::Ads();
  if (ads == nullptr) return;
  for (const MetaRow& row : kMetaData) ads->SetMetaData(row.key, child ? row.child : row.everyoneElse);
}

void AdsController::EnableYoungMode() {
  SendMetaData(true);
  SetupSegment(kChildSegment, kChildSegmentAge);
}

void AdsController::DisableYoungMode() { SendMetaData(false); }

void AdsController::SetupSegment(const std::string& segmentName, int userAge) {
  platform::AdMediation* ads = platform::PlatformKits::Ads();
  if (ads == nullptr) return;
  platform::AdSegment segment;
  segment.segmentName = segmentName;
  segment.age = userAge;
  ads->SetSegment(segment);
}

// Runs on the service's completion event. The eventsWired_ flag keeps a repeated completion from
// adding the listeners twice, which would run each handler twice per event.
void AdsController::InitAd() {
  platform::AdMediation* ads = Service();
  if (ads == nullptr || eventsWired_) return;
  eventsWired_ = true;
  // The listeners hold a handle, not the raw pointer, so an event that arrives after the
  // controller is destroyed does nothing.
  engine::Handle<AdsController> self(this);
  const auto on = [&](AdEvent event, unsigned id, void (*handler)(AdsController&)) {
    ads->On(event).Add(engine::BindCallable<void()>(this, id, [self, handler] {
      if (AdsController* controller = self.Get()) handler(*controller);
    }));
  };
  on(AdEvent::RewardedVideoRewarded, kRewarded, [](AdsController& c) { c.CallRewardEnd(AdvertisementStatus::Completed); });
  on(AdEvent::RewardedVideoShowFailed, kRewardedShowFailed,
     [](AdsController& c) { c.CallRewardEnd(AdvertisementStatus::Failed); });
  // A failed load also ends a pending request, so its callback hears Failed. With no request
  // pending, the call still clears the reward flag and cancels the interstitial wait.
  on(AdEvent::RewardedVideoLoadFailed, kRewardedLoadFailed,
     [](AdsController& c) { c.CallRewardEnd(AdvertisementStatus::Failed); });
  // Showing and closing both lead to StitialClose; a close that comes within the hold started by
  // the show is dropped there, but the next load is still requested.
  on(AdEvent::InterstitialShowSucceeded, kInterstitialShown, [](AdsController& c) { c.StitialClose(); });
  on(AdEvent::InterstitialClosed, kInterstitialClosed, [](AdsController& c) {
    c.StitialClose();
    c.TryLoadInterstitial();
  });
  on(AdEvent::InterstitialLoadFailed, kInterstitialLoadFailed, [](AdsController& c) { c.TryLoadInterstitial(); });
  on(AdEvent::BannerLoaded, kBannerLoaded, [](AdsController& c) { c.UpdateBannerState(); });

  ads->LoadInterstitial();
  ads->LoadRewardedVideo();
  ads->LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom, "");
  // The banner is loaded out of sight; BannerLoaded then calls UpdateBannerState, which shows it
  // if it is wanted by then.
  ads->HideBanner();
}

engine::Task<> AdsController::Boot() {
  engine::Handle<AdsController> self(this);
  _showBanner = true;
  UpdateBannerState();
  co_await engine::NextFrame();
  // The controller may have been destroyed during the frame's wait, so it is fetched again.
  // Testing the flag after the wait also lets two overlapping boots subscribe only once.
  AdsController* controller = self.Get();
  if (controller == nullptr || controller->rewardListening_) co_return;
  controller->rewardListening_ = true;
  OnShowReward.Add(engine::Bind(controller, &AdsController::ShowRewardedAsync));
}

void AdsController::ShowBanner() {
  _showBanner = true;
  UpdateBannerState();
}

void AdsController::HideBanner() {
  _showBanner = false;
  UpdateBannerState();
}

void AdsController::SetNoAds() { NoAds = true; }

// Applies the wish kept in _showBanner. Before the service has started nothing happens, but the
// wish stays and is applied once the banner has loaded.
void AdsController::UpdateBannerState() {
  platform::AdMediation* ads = Service();
  if (ads == nullptr) return;
  if (!NoAds && _showBanner) ads->DisplayBanner();
  else ads->HideBanner();
}

void AdsController::SetNotGameScreenState(bool isNotGameScreen) { IsNotGameScreen = isNotGameScreen; }

// --- Rewarded videos ----------------------------------------------------------------------------

void AdsController::ShowRewardedAsync(std::string /*tag*/, RewardCallback callback) {
  // Stays true until CallRewardEnd, and the interstitial loop skips its turn meanwhile, so no
  // interstitial from the loop interrupts the video.
  IsRewardProcess = true;
  platform::AdMediation* ads = Service();
  if (ads != nullptr && ads->IsRewardedVideoAvailable()) {
    // A rewarded video restarts the interstitial cooldown too, so that the two do not follow each
    // other closely.
    LastStitialTime = GetEngine().Clock().Now();
    // Stored before the show, so that a failure raised from inside the call finds it.
    _rewardedAdsStatus = std::move(callback);
    ads->ShowRewardedVideo();
    return;
  }
  IsRewardProcess = false;
  if (callback) callback(AdvertisementStatus::NotLoaded);
}

void AdsController::CallRewardEnd(AdvertisementStatus status) {
  engine::Log::Info(engine::StrCat("Rewarded end with ", AdvertisementStatusName(status)));
  IsRewardProcess = false;
  // Wakes the interstitial loop if it is waiting; it then starts a full wait again, counted from
  // the end of the video.
  _token.Cancel();
  // Taken out before the call, so that a request made from inside the callback keeps its own.
  RewardCallback callback = std::move(_rewardedAdsStatus);
  // Moving may leave the source non-empty, so it is cleared by hand. A second end event, such as a
  // load failure after a reward, then finds no callback to repeat.
  _rewardedAdsStatus = nullptr;
  if (callback) callback(status);
}

// --- Interstitials ------------------------------------------------------------------------------

bool AdsController::InterstitialReady() const {
  platform::AdMediation* ads = Service();
  return ads != nullptr && ads->IsInterstitialReady();
}

bool AdsController::IsBuzzy() const {
  const UIStateMachine* machine = _stateMachine.Get();
  // Without a state machine the game counts as not busy.
  return machine != nullptr && machine->IsBuzzy();
}

// A test with a side effect: a true answer restarts the cooldown, so call it only when ready to
// spend it. With a cooldown of 60, exactly 60 seconds gives false, 61 gives true, and asking again
// at once gives false.
bool AdsController::NewStitialTimer() {
  const engine::WallTime now = GetEngine().Clock().Now();
  const double seconds = std::chrono::duration<double>(now - LastStitialTime).count();
  if (seconds > _interstitialCooldown) {
    LastStitialTime = now;
    return true;
  }
  return false;
}

void AdsController::SetStitialAllow(bool allow) {
  AllowStitial = allow;
  if (!allow) return;
  // The cooldown test comes first: once it has passed it starts again, ready interstitial or not.
  if (NewStitialTimer() && InterstitialReady()) ShowInterstitialAsync();
}

// Completed means that the show was requested, not that the ad has been seen. When none is ready,
// listeners are told, a load is requested and Failed comes back; both paths restart the delay
// loop's wait.
AdvertisementStatus AdsController::ShowInterstitialAsync() {
  if (InterstitialReady()) {
    _lastInterstitial = static_cast<float>(GetEngine().GetTime().RealtimeSinceStartup());
    // No null test is needed, since InterstitialReady has just found the service.
    Service()->ShowInterstitial();
    SetDelayedInterstitial();
    return AdvertisementStatus::Completed;
  }
  if (PopupMessege::NotStitial.HasListeners()) PopupMessege::NotStitial.Raise();
  if (platform::AdMediation* ads = Service()) ads->LoadInterstitial();
  SetDelayedInterstitial();
  return AdvertisementStatus::Failed;
}

AdvertisementStatus AdsController::ShowInterstitialIfNeededAsync() {
  const float now = static_cast<float>(GetEngine().GetTime().RealtimeSinceStartup());
  // Measures from the last show by time since startup, apart from LastStitialTime. A failed
  // attempt leaves _lastInterstitial alone, so the next call may try again at once.
  if (now - _lastInterstitial > static_cast<float>(_interstitialCooldown)) return ShowInterstitialAsync();
  return AdvertisementStatus::Failed;
}

void AdsController::SetDelayedInterstitial() {
  if (!loopRunning_) {
    DelayedInterstitialLoop().Forget();
    return;
  }
  // One loop for the run: a new interstitial starts its wait again instead of adding a loop. While
  // the loop is past its wait (it is the one showing), it goes on to wait by itself.
  if (loopWaiting_) {
    // Set before the cancel, so that the loop sees it however soon the cancel resumes it.
    loopRestart_ = true;
    _token.Cancel();
  }
}

// Waits one cooldown, tries to show, and repeats until the controller is gone. The first
// SetDelayedInterstitial starts it. Every skipped turn costs a whole new wait; nothing is retried
// early.
engine::Task<> AdsController::DelayedInterstitialLoop() {
  engine::Handle<AdsController> self(this);
  loopRunning_ = true;
  for (;;) {
    AdsController* c = self.Get();
    if (c == nullptr) co_return;
    engine::Log::Error("Stert stitial delay");
    c->loopWaiting_ = true;
    // Taken anew each turn, because a cancelled source is replaced below and an old token would no
    // longer hear later cancels.
    const engine::CancellationToken token = c->_token.Token();
    // Whole seconds to milliseconds, in 64 bits: 30 becomes 30000.
    const std::int64_t waitMs = static_cast<std::int64_t>(c->_interstitialCooldown) * 1000;
    const engine::WaitResult waited = co_await engine::Delay(waitMs, token);
    // The controller may have been destroyed during the wait, so the earlier pointer must not be
    // used.
    c = self.Get();
    if (c == nullptr) co_return;
    c->loopWaiting_ = false;
    if (c->loopRestart_) {
      c->loopRestart_ = false;
      // A cancelled source stays cancelled; without a new one the next wait would end at once and
      // the loop would spin.
      c->_token = engine::CancellationSource();
      continue;
    }
    if (waited == engine::WaitResult::Cancelled) {
      engine::Log::Error("Stitial was canceled by token");
      c->_token = engine::CancellationSource();
      continue;
    }
    if (c->IsRewardProcess) {
      engine::Log::Error("Stitial was canceled by rewardProcess");
      continue;
    }
    const bool busy = c->IsBuzzy();
    if (busy && !c->AllowStitial) {
      engine::Log::Error("Stitial was canceled by IsNotGameScreen");
      continue;
    }
    // Asked only when the game is busy and interstitials are allowed, so a turn in a quiet game
    // leaves the shared cooldown untouched.
    if (busy && !c->NewStitialTimer()) {
      engine::Log::Error("Stitial was canceled by IsNotGameScreen");
      continue;
    }
    if (c->InterstitialReady()) {
      // Its call to SetDelayedInterstitial changes nothing here, since loopWaiting_ is false; the
      // loop simply goes on to its next wait.
      c->ShowInterstitialAsync();
      continue;
    }
    engine::Log::Info("Stitial is not ready");
  }
}

void AdsController::StitialClose() {
  if (IsProgressed) return;
  StitialHold().Forget();
}

engine::Task<> AdsController::StitialHold() {
  engine::Handle<AdsController> self(this);
  // Raised before the callback runs, so an interstitial event raised from inside it cannot start a
  // second hold.
  IsProgressed = true;
  engine::Log::Info("UnsetDelay");
  if (_interstitialStatus) _interstitialStatus();
  co_await engine::Delay(kStitialHoldMs);
  if (AdsController* c = self.Get()) c->IsProgressed = false;
}

void AdsController::TryLoadInterstitial() {
  platform::AdMediation* ads = Service();
  // Skips the request when an interstitial is already waiting to be shown.
  if (ads != nullptr && !ads->IsInterstitialReady()) ads->LoadInterstitial();
}

void AdsController::Describe(engine::ComponentRegistry& registry) {
  // Only the state machine reference is registered as a field that templates can fill.
  registry.Register<AdsController>("AdsController").Field("_stateMachine", &AdsController::_stateMachine);
}

}  // namespace game
