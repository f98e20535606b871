/*
 * Gives ad events and banner positions constant names; the returned views refer to string literals
 * and so never dangle.
 */
#include "platform/ads/AdMediation.h"

namespace platform {

std::string_view AdEventName(AdEvent event) {
  // There is no default case; a value outside the enumerators falls through to "Unknown".
  switch (event) {
    case AdEvent::InitializationCompleted: return "InitializationCompleted";
    case AdEvent::RewardedVideoRewarded: return "RewardedVideoRewarded";
    case AdEvent::RewardedVideoShowFailed: return "RewardedVideoShowFailed";
    case AdEvent::RewardedVideoLoadFailed: return "RewardedVideoLoadFailed";
    case AdEvent::RewardedVideoClosed: return "RewardedVideoClosed";
    case AdEvent::InterstitialShowSucceeded: return "InterstitialShowSucceeded";
    case AdEvent::InterstitialClosed: return "InterstitialClosed";
    case AdEvent::InterstitialLoadFailed: return "InterstitialLoadFailed";
    case AdEvent::BannerLoaded: return "BannerLoaded";
  }
  return "Unknown";
}

std::string_view BannerPositionName(BannerPosition position) {
  // Everything except Top reads as "Bottom", so a further position would need its own branch.
  return position == BannerPosition::Top ? "Top" : "Bottom";
}

}  // namespace platform
