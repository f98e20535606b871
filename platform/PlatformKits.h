#pragma once
// Where the game finds the phone kits. The executable installs the desktop stand-ins (DesktopKits),
// tests install fakes; a kit that nobody installed reads as none.

namespace platform {

class StoreServices;
class CloudKeyValueStore;
class AppServices;
class Haptics;
class AdMediation;
class UrlOpener;
class DeviceInfo;

class PlatformKits {
 public:
  static StoreServices* Store();
  static CloudKeyValueStore* Cloud();
  static AppServices* Apps();
  static Haptics* GetHaptics();
  static AdMediation* Ads();
  static UrlOpener* Urls();
  static DeviceInfo* Device();

  // The kits are owned by the caller and must outlive their use; ResetAllStatics clears them.
  static void SetStore(StoreServices* store);
  static void SetCloud(CloudKeyValueStore* cloud);
  static void SetApps(AppServices* apps);
  static void SetHaptics(Haptics* haptics);
  static void SetAds(AdMediation* ads);
  static void SetUrls(UrlOpener* urls);
  static void SetDevice(DeviceInfo* device);
};

}  // namespace platform
