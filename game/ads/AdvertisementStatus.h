#pragma once
// The answer to a rewarded-video request. Callers grant only on Completed.

#include <string_view>

namespace game {

enum class AdvertisementStatus {
  NotLoaded = 0,  // no video was available when asked; answered at once
  Completed = 1,  // the reward was earned
  Failed = 2,     // showing or loading the video failed
};

constexpr std::string_view AdvertisementStatusName(AdvertisementStatus status) {
  switch (status) {
    case AdvertisementStatus::NotLoaded: return "NotLoaded";
    case AdvertisementStatus::Completed: return "Completed";
    case AdvertisementStatus::Failed: return "Failed";
  }
  return "Unknown";
}

}  // namespace game
