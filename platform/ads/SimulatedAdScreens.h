#pragma once
// What the desktop ad stand-in shows, drawn with the engine's UI on a canvas of its own above
// everything else: a banner strip along the bottom, a full-screen interstitial with a close button
// and a full-screen rewarded video with "Close" and "Get reward". Each says plainly that it is a
// simulated ad. The canvas is made in the running engine on first use and kept across scene loads.
//
// The buttons' objects are named for scripts and tests: SimulatedInterstitialClose,
// SimulatedRewardedClose and SimulatedRewardedGetReward.

#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace platform {

class SimulatedAdScreens {
 public:
  static constexpr int kSortOrder = 1000;
  static constexpr const char* kInterstitialClose = "SimulatedInterstitialClose";
  static constexpr const char* kRewardedClose = "SimulatedRewardedClose";
  static constexpr const char* kRewardedGetReward = "SimulatedRewardedGetReward";

  SimulatedAdScreens() = default;
  ~SimulatedAdScreens();
  SimulatedAdScreens(const SimulatedAdScreens&) = delete;
  SimulatedAdScreens& operator=(const SimulatedAdScreens&) = delete;

  void SetBannerVisible(bool visible);
  // The screen goes away at a click, before the callback runs.
  void ShowInterstitial(std::function<void()> onClose);
  void ShowRewarded(std::function<void()> onReward, std::function<void()> onClose);

  bool BannerVisible() const { return IsActive(banner_); }
  bool InterstitialVisible() const { return IsActive(interstitial_); }
  bool RewardedVisible() const { return IsActive(rewarded_); }
  engine::GameObject* Root() const { return root_.Get(); }

 private:
  // Builds the canvas in the running engine when it is not there; false without an engine.
  bool Ensure();
  static bool IsActive(const engine::Handle<engine::GameObject>& object) {
    return object.Get() != nullptr && object->ActiveSelf();
  }

  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::GameObject> banner_;
  engine::Handle<engine::GameObject> interstitial_;
  engine::Handle<engine::GameObject> rewarded_;
  std::function<void()> onInterstitialClose_;
  std::function<void()> onRewardedReward_;
  std::function<void()> onRewardedClose_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace platform
