#pragma once
// The desktop stand-ins of every kit, built from the settings and installed for the game while
// this object lives.
//
//   platform::PlatformSettings settings;
//   platform::LoadPlatformSettingsFile(dataDir, settings);
//   args = platform::ApplyPlatformFlags(args, settings);
//   platform::DesktopKits kits(settings, cloudDir);

#include <string>

#include "platform/PlatformSettings.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/apps/SimulatedAppServices.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/store/FolderCloudStore.h"
#include "platform/store/SimulatedStoreServices.h"
#include "platform/url/LoggedUrlOpener.h"
#include "platform/url/SdlUrlOpener.h"

namespace platform {

class DesktopKits {
 public:
  DesktopKits(const PlatformSettings& settings, const std::string& cloudDir);
  ~DesktopKits();
  DesktopKits(const DesktopKits&) = delete;
  DesktopKits& operator=(const DesktopKits&) = delete;

  SimulatedStoreServices& Store() { return store_; }
  FolderCloudStore& Cloud() { return cloud_; }
  SimulatedAppServices& Apps() { return apps_; }
  DesktopHaptics& GetHaptics() { return haptics_; }
  DesktopAdMediation& Ads() { return ads_; }
  // The installed URL opener: SDL's, or with url-opening=log the one that only logs.
  UrlOpener& Urls() { return logUrls_ ? static_cast<UrlOpener&>(loggedUrls_) : sdlUrls_; }
  DesktopDeviceInfo& Device() { return device_; }

 private:
  SimulatedStoreServices store_;
  FolderCloudStore cloud_;
  SimulatedAppServices apps_;
  DesktopHaptics haptics_;
  DesktopAdMediation ads_;
  SdlUrlOpener sdlUrls_;
  LoggedUrlOpener loggedUrls_;
  bool logUrls_ = false;
  DesktopDeviceInfo device_;
};

}  // namespace platform
