/*
 * Plays the service's part with timers: a load waits on timer_, then sets a ready flag or reports
 * failure, and a show uses up that flag and gives screens_ the callbacks that raise the closing
 * events. Init has to come first and its delay has to run out, because loads return silently until
 * started_ is true. The delay is taken when a call is made but the mode when the delay ends, so a
 * mode changed through Settings() also decides loads already under way.
 */
#include "platform/ads/DesktopAdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/templates/JsonFile.h"

namespace platform {

DesktopAdMediation::DesktopAdMediation(AdsSettings settings, std::string resourcesDir)
    : settings_(settings), resourcesDir_(std::move(resourcesDir)) {}

std::optional<AdSettingsAsset> DesktopAdMediation::ReadSettingsAsset(std::string& why) {
  engine::JsonLimits limits;
  limits.maxBytes = 64 * 1024;
  const std::string path = resourcesDir_ + "/" + kSettingsAsset;
  engine::TemplateResult<nlohmann::json> read = engine::ReadJsonFile(path, limits);
  if (!read) {
    why = read.Error().Message();
    return std::nullopt;
  }
  const nlohmann::json& document = read.Value();
  if (!document.is_object()) {
    why = path + ": expected a JSON object";
    return std::nullopt;
  }
  AdSettingsAsset asset;
  // A missing or null key is accepted and leaves the field untouched, so {} still gives an asset,
  // while a number such as 5 is refused with a reason.
  if (auto it = document.find("androidAppKey"); it != document.end() && !it->is_null()) {
    if (!it->is_string()) {
      why = path + ": androidAppKey: expected a string";
      return std::nullopt;
    }
    asset.androidAppKey = it->get<std::string>();
  }
  return asset;
}

void DesktopAdMediation::SetMetaData(std::string_view /*key*/, std::string_view /*value*/) {}

void DesktopAdMediation::SetSegment(const AdSegment& /*segment*/) {}

void DesktopAdMediation::Init(const std::string& /*appKey*/) {
  if (starting_) return;  // a service starts once
  // Set before the mode is looked at and not reset, so after an Init with ads off a later Init
  // does nothing, even if the mode has changed since.
  starting_ = true;
  if (settings_.mode == AdsMode::Off) {
    engine::Log::Info("Simulated ads are off: the service does not start");
    return;
  }
  timer_.After(settings_.initDelayMs, [this] {
    started_ = true;
    engine::Log::Info("Simulated ads: started");
    Raise(AdEvent::InitializationCompleted);
  });
}

void DesktopAdMediation::ValidateIntegration() { engine::Log::Info("Simulated ads: integration checked"); }

// The callback writes to loading and ready after this function has returned, so callers must pass
// members, not locals.
void DesktopAdMediation::Load(bool& loading, bool& ready, AdEvent failure) {
  if (!started_ || loading || ready) return;
  loading = true;
  timer_.After(settings_.loadDelayMs, [this, &loading, &ready, failure] {
    // Cleared before the failure is raised, so a load asked for in answer to it gets past the
    // guard above.
    loading = false;
    // Success raises no event: the game learns of it by asking whether the ad is ready.
    if (settings_.mode == AdsMode::On) ready = true;
    else Raise(failure);
  });
}

void DesktopAdMediation::LoadInterstitial() {
  Load(interstitialLoading_, interstitialReady_, AdEvent::InterstitialLoadFailed);
}

void DesktopAdMediation::ShowInterstitial() {
  if (!interstitialReady_) {
    engine::Log::Warning("Simulated ads: no interstitial is ready to show");
    return;
  }
  // One load pays for one show; a second call without a new load ends in the warning above.
  interstitialReady_ = false;
  screens_.ShowInterstitial([this] { Raise(AdEvent::InterstitialClosed); });
  timer_.After(0, [this] { Raise(AdEvent::InterstitialShowSucceeded); });
}

void DesktopAdMediation::LoadRewardedVideo() {
  Load(rewardedLoading_, rewardedAvailable_, AdEvent::RewardedVideoLoadFailed);
}

void DesktopAdMediation::ShowRewardedVideo() {
  if (!rewardedAvailable_) {
    timer_.After(0, [this] { Raise(AdEvent::RewardedVideoShowFailed); });
    return;
  }
  rewardedAvailable_ = false;
  // The reward is raised before the close, so a listener knows the outcome when the video ends.
  // The new load gets past Load's guard because the flag was cleared above.
  screens_.ShowRewarded(
      [this] {
        Raise(AdEvent::RewardedVideoRewarded);
        Raise(AdEvent::RewardedVideoClosed);
        LoadRewardedVideo();
      },
      [this] {
        Raise(AdEvent::RewardedVideoClosed);
        LoadRewardedVideo();
      });
}

void DesktopAdMediation::LoadBanner(BannerSize /*size*/, BannerPosition /*position*/, std::string_view /*placement*/) {
  if (!started_) return;
  timer_.After(settings_.loadDelayMs, [this] {
    // A banner that fails is only logged; no event tells the game.
    if (settings_.mode != AdsMode::On) {
      engine::Log::Info("Simulated ads: the banner failed to load");
      return;
    }
    bannerLoaded_ = true;
    RefreshBanner();
    Raise(AdEvent::BannerLoaded);
  });
}

void DesktopAdMediation::DisplayBanner() {
  bannerDisplayed_ = true;
  RefreshBanner();
}

void DesktopAdMediation::HideBanner() {
  bannerDisplayed_ = false;
  RefreshBanner();
}

// Both flags are needed, so the order of calls does not matter: DisplayBanner before the load ends
// gives false && true, and the banner appears once the load sets bannerLoaded_.
void DesktopAdMediation::RefreshBanner() { screens_.SetBannerVisible(bannerLoaded_ && bannerDisplayed_); }

void DesktopAdMediation::OnApplicationPause(bool paused) {
  engine::Log::Info(paused ? "Simulated ads: paused" : "Simulated ads: resumed");
}

}  // namespace platform
