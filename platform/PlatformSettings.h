#pragma once
// How the desktop stand-ins of the phone kits behave. The defaults are the desktop game's; the
// settings file "platform.json" in the data folder and command-line flags change them (see
// docs/platform.md). File keys and flag names are the same: {"sign-in-ms": 2000} or --sign-in-ms=2000.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/apps/AppServices.h"
#include "platform/store/StoreServices.h"

namespace platform {

enum class CloudSyncOutcome { Succeed, Fail, Never };

struct StoreSettings {
  bool available = true;                                // store-available
  bool signedIn = false;                                // store-signed-in
  bool signInAnswers = true;                            // sign-in=never clears it
  AuthStatus signInStatus = AuthStatus::Authenticated;  // sign-in
  std::optional<std::string> signInError;               // sign-in-error
  int signInDelayMs = 300;                              // sign-in-ms
};

struct CloudSettings {
  CloudSyncOutcome syncOutcome = CloudSyncOutcome::Succeed;  // cloud-sync
  int syncDelayMs = 200;                                     // cloud-sync-ms
};

struct AppServicesSettings {
  AppServicesStatus status = AppServicesStatus::Available;  // app-services
  int delayMs = 0;                                          // app-services-ms
};

// on: every load succeeds; off: the service never finishes starting, so no ad ever shows;
// fail: the service starts and every load fails.
enum class AdsMode { On, Off, Fail };

struct AdsSettings {
  AdsMode mode = AdsMode::On;  // ads
  int initDelayMs = 500;       // ads-init-ms
  int loadDelayMs = 1000;      // ads-load-ms
};

struct UrlSettings {
  bool logOnly = false;  // url-opening: system (false) or log (true)
};

struct PlatformSettings {
  StoreSettings store;
  CloudSettings cloud;
  AppServicesSettings appServices;
  AdsSettings ads;
  UrlSettings urls;
};

inline constexpr const char* kPlatformSettingsFileName = "platform.json";

// Sets one setting by its name; false with a reason when the name is unknown or the value bad.
bool ApplyPlatformSetting(std::string_view name, std::string_view value, PlatformSettings& settings,
                          std::string& why);

// Reads "<dataDir>/platform.json" when it exists. Bad entries are logged (file, key, reason) and
// skipped; an unreadable file is logged and changes nothing. False only when the file exists and
// cannot be read as a JSON object.
bool LoadPlatformSettingsFile(const std::string& dataDir, PlatformSettings& settings);

// Applies every "--name=value" argument that names a setting; returns the other arguments in
// order. A known flag with a bad value is logged and skipped.
std::vector<std::string> ApplyPlatformFlags(const std::vector<std::string>& args, PlatformSettings& settings);

}  // namespace platform
