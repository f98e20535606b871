/*
 * Forwards pause and resume alike; when there is no ad service, the call is dropped.
 */
#include "game/ads/AdsPauseBehavior.h"

#include "platform/PlatformKits.h"
#include "platform/ads/AdMediation.h"

namespace game {

void AdsPauseBehavior::OnApplicationPause(bool paused) {
  if (platform::AdMediation* ads = platform::PlatformKits::Ads()) ads->OnApplicationPause(paused);
}

}  // namespace game
