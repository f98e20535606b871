#pragma once
// The ad-mediation kit as the game sees it: the settings asset with the application key, metadata
// and a user segment sent before the start, the start itself, an integration check, interstitials,
// rewarded videos, a banner and the pause notification. Answers come as events, always raised on
// the main thread.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace platform {

enum class AdEvent {
  InitializationCompleted,
  RewardedVideoRewarded,
  RewardedVideoShowFailed,
  RewardedVideoLoadFailed,
  RewardedVideoClosed,
  InterstitialShowSucceeded,
  InterstitialClosed,
  InterstitialLoadFailed,
  BannerLoaded,
};
inline constexpr std::size_t kAdEventCount = 9;

std::string_view AdEventName(AdEvent event);

enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

// A user segment. Only the fields that are set are sent; the others keep the service's defaults.
struct AdSegment {
  std::string segmentName;
  std::optional<int> age;
};

// The service's configuration delivered with the application.
struct AdSettingsAsset {
  // None when the asset has no such entry at all; an empty key is a value of its own.
  std::optional<std::string> androidAppKey;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // Reads the settings asset under the service's own resource name; nothing, with the reason (which
  // never holds the key), when it cannot be read.
  virtual std::optional<AdSettingsAsset> ReadSettingsAsset(std::string& why) = 0;
  virtual void SetMetaData(std::string_view key, std::string_view value) = 0;
  virtual void SetSegment(const AdSegment& segment) = 0;
  // Answers with InitializationCompleted (or never).
  virtual void Init(const std::string& appKey) = 0;
  virtual void ValidateIntegration() = 0;

  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowRewardedVideo() = 0;

  virtual void LoadBanner(BannerSize size, BannerPosition position, std::string_view placement) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  virtual void OnApplicationPause(bool paused) = 0;

  engine::Event<>& On(AdEvent event) { return events_[static_cast<std::size_t>(event)]; }

 protected:
  void Raise(AdEvent event) {
    engine::Event<>& e = On(event);
    if (e.HasListeners()) e.Raise();
  }

 private:
  std::array<engine::Event<>, kAdEventCount> events_;
};

std::string_view BannerPositionName(BannerPosition position);

}  // namespace platform
