/*
 * Holds one process-wide set of raw kit pointers behind static getters and setters. A setter
 * simply replaces the pointer and leaves the former kit alone, and passing null uninstalls it.
 * Getters return null until something is installed.
 */
#include "platform/PlatformKits.h"

#include "engine/core/StaticReset.h"

namespace platform {
namespace {

struct Installed {
  StoreServices* store = nullptr;
  CloudKeyValueStore* cloud = nullptr;
  AppServices* apps = nullptr;
  Haptics* haptics = nullptr;
  AdMediation* ads = nullptr;
  UrlOpener* urls = nullptr;
  DeviceInfo* device = nullptr;
};

Installed g_kits;
// Assigning a fresh Installed restores the null initialisers, so a kit added to the struct is
// reset too without a change here. The constant exists to make the registration run during static
// initialisation.
const auto kReset = engine::StaticReset::Register([] { g_kits = Installed{}; });

}  // namespace

StoreServices* PlatformKits::Store() { return g_kits.store; }
CloudKeyValueStore* PlatformKits::Cloud() { return g_kits.cloud; }
AppServices* PlatformKits::Apps() { return g_kits.apps; }
Haptics* PlatformKits::GetHaptics() { return g_kits.haptics; }
AdMediation* PlatformKits::Ads() { return g_kits.ads; }
UrlOpener* PlatformKits::Urls() { return g_kits.urls; }
DeviceInfo* PlatformKits::Device() { return g_kits.device; }

void PlatformKits::SetStore(StoreServices* store) { g_kits.store = store; }
void PlatformKits::SetCloud(CloudKeyValueStore* cloud) { g_kits.cloud = cloud; }
void PlatformKits::SetApps(AppServices* apps) { g_kits.apps = apps; }
void PlatformKits::SetHaptics(Haptics* haptics) { g_kits.haptics = haptics; }
void PlatformKits::SetAds(AdMediation* ads) { g_kits.ads = ads; }
void PlatformKits::SetUrls(UrlOpener* urls) { g_kits.urls = urls; }
void PlatformKits::SetDevice(DeviceInfo* device) { g_kits.device = device; }

}  // namespace platform
