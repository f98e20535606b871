#pragma once
// The desktop stand-in of the ad-mediation service, the one a player sees: it answers as the
// settings say (AdsSettings: on, off or fail, and its delays, in real milliseconds on the main
// thread) and shows its ads with SimulatedAdScreens. Its settings asset is the file
// "settings/ad-mediation.json" among the game's resources: {"androidAppKey": "..."}. The key is
// never logged.
//
// A rewarded video loads again by itself after it has been shown, as services do; an interstitial
// loads only when asked.

#include <string>

#include "platform/KitTimer.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdScreens.h"

namespace platform {

class DesktopAdMediation : public AdMediation {
 public:
  static constexpr const char* kSettingsAsset = "settings/ad-mediation.json";

  explicit DesktopAdMediation(AdsSettings settings = {}, std::string resourcesDir = INKGUARD_CONTENT_DIR);

  std::optional<AdSettingsAsset> ReadSettingsAsset(std::string& why) override;
  void SetMetaData(std::string_view key, std::string_view value) override;
  void SetSegment(const AdSegment& segment) override;
  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void LoadRewardedVideo() override;
  void ShowRewardedVideo() override;
  void LoadBanner(BannerSize size, BannerPosition position, std::string_view placement) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;

  AdsSettings& Settings() { return settings_; }
  SimulatedAdScreens& Screens() { return screens_; }
  bool Started() const { return started_; }

 private:
  // One load at a time of one kind of ad: ready after the load delay, or the failure event.
  void Load(bool& loading, bool& ready, AdEvent failure);
  void RefreshBanner();

  AdsSettings settings_;
  std::string resourcesDir_;
  KitTimer timer_;
  SimulatedAdScreens screens_;
  bool starting_ = false;
  bool started_ = false;
  bool interstitialLoading_ = false;
  bool interstitialReady_ = false;
  bool rewardedLoading_ = false;
  bool rewardedAvailable_ = false;
  bool bannerLoaded_ = false;
  bool bannerDisplayed_ = false;
};

}  // namespace platform
