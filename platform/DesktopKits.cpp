#include "platform/DesktopKits.h"

#include "platform/PlatformKits.h"

namespace platform {

DesktopKits::DesktopKits(const PlatformSettings& settings, const std::string& cloudDir)
    : store_(settings.store),
      cloud_(cloudDir, settings.cloud),
      apps_(settings.appServices),
      ads_(settings.ads),
      logUrls_(settings.urls.logOnly) {
  PlatformKits::SetStore(&store_);
  PlatformKits::SetCloud(&cloud_);
  PlatformKits::SetApps(&apps_);
  PlatformKits::SetHaptics(&haptics_);
  PlatformKits::SetAds(&ads_);
  // Urls() chooses by logUrls_, which is already initialised when the constructor body runs.
  PlatformKits::SetUrls(&Urls());
  PlatformKits::SetDevice(&device_);
}

DesktopKits::~DesktopKits() {
  // Each slot is cleared only if it still points at this object's kit, so a kit that someone else
  // installed later stays in place.
  if (PlatformKits::Store() == &store_) PlatformKits::SetStore(nullptr);
  if (PlatformKits::Cloud() == &cloud_) PlatformKits::SetCloud(nullptr);
  if (PlatformKits::Apps() == &apps_) PlatformKits::SetApps(nullptr);
  if (PlatformKits::GetHaptics() == &haptics_) PlatformKits::SetHaptics(nullptr);
  if (PlatformKits::Ads() == &ads_) PlatformKits::SetAds(nullptr);
  if (PlatformKits::Urls() == &Urls()) PlatformKits::SetUrls(nullptr);
  if (PlatformKits::Device() == &device_) PlatformKits::SetDevice(nullptr);
}

}  // namespace platform
