/*
 * Turns named text values into fields of PlatformSettings. The settings file and the command line
 * both pass through ApplyPlatformSetting one pair at a time, so names, spellings and ranges are
 * the same for both. Each writes into the settings object it is given, so whichever is applied
 * later wins. A refused entry is logged or handed back, and the remaining ones are still applied.
 */
#include "platform/PlatformSettings.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/templates/JsonFile.h"

namespace platform {
namespace {

// ApplyPlatformFlags compares the reason with this text to tell an unknown name from a bad value,
// so no other reason may use the same wording.
constexpr const char* kUnknownSetting = "unknown setting";

// Changes ASCII letters only, whatever the locale; other bytes pass through as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Ignores case, so "YES" is true; out keeps its value when the text is not recognised.
bool ParseBool(std::string_view value, bool& out) {
  const std::string v = Lower(value);
  if (v == "true" || v == "1" || v == "yes") out = true;
  else if (v == "false" || v == "0" || v == "no") out = false;
  else return false;
  return true;
}

// Milliseconds: 0 to one day.
bool ParseMs(std::string_view value, int& out) {
  int parsed = 0;
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The pointer check demands that the whole text was consumed: "300ms" and "2000.0" are refused,
  // as are empty text and numbers too large for int.
  if (ec != std::errc() || ptr != value.data() + value.size() || parsed < 0 || parsed > 86'400'000) return false;
  out = parsed;
  return true;
}

}  // namespace

// Names must match exactly, in lower case, while keyword values may be in any case.
bool ApplyPlatformSetting(std::string_view name, std::string_view value, PlatformSettings& s, std::string& why) {
  const std::string v = Lower(value);
  const auto bad = [&why](const char* reason) {
    why = reason;
    return false;
  };
  if (name == "store-available") {
    if (!ParseBool(value, s.store.available)) return bad("expected true or false");
  } else if (name == "store-signed-in") {
    if (!ParseBool(value, s.store.signedIn)) return bad("expected true or false");
  } else if (name == "sign-in") {
    // Set first so that a later "authenticated" undoes an earlier "never", for instance when a
    // flag overrides the file.
    s.store.signInAnswers = true;
    if (v == "authenticated") s.store.signInStatus = AuthStatus::Authenticated;
    else if (v == "authenticating") s.store.signInStatus = AuthStatus::Authenticating;
    else if (v == "not-available") s.store.signInStatus = AuthStatus::NotAvailable;
    else if (v == "never") s.store.signInAnswers = false;
    else return bad("expected authenticated, authenticating, not-available or never");
  } else if (name == "sign-in-ms") {
    if (!ParseMs(value, s.store.signInDelayMs)) return bad("expected milliseconds from 0 to 86400000");
  } else if (name == "sign-in-error") {
    // An empty value removes an error set earlier. Otherwise the original text is stored, not the
    // lower-case copy.
    if (value.empty()) s.store.signInError.reset();
    else s.store.signInError = std::string(value);
  } else if (name == "cloud-sync") {
    if (v == "succeed") s.cloud.syncOutcome = CloudSyncOutcome::Succeed;
    else if (v == "fail") s.cloud.syncOutcome = CloudSyncOutcome::Fail;
    else if (v == "never") s.cloud.syncOutcome = CloudSyncOutcome::Never;
    else return bad("expected succeed, fail or never");
  } else if (name == "cloud-sync-ms") {
    if (!ParseMs(value, s.cloud.syncDelayMs)) return bad("expected milliseconds from 0 to 86400000");
  } else if (name == "app-services") {
    if (v == "available") s.appServices.status = AppServicesStatus::Available;
    else if (v == "missing") s.appServices.status = AppServicesStatus::Missing;
    else if (v == "outdated") s.appServices.status = AppServicesStatus::Outdated;
    else if (v == "disabled") s.appServices.status = AppServicesStatus::Disabled;
    else if (v == "failed") s.appServices.status = AppServicesStatus::Failed;
    else return bad("expected available, missing, outdated, disabled or failed");
  } else if (name == "app-services-ms") {
    if (!ParseMs(value, s.appServices.delayMs)) return bad("expected milliseconds from 0 to 86400000");
  } else if (name == "ads") {
    if (v == "on") s.ads.mode = AdsMode::On;
    else if (v == "off") s.ads.mode = AdsMode::Off;
    else if (v == "fail") s.ads.mode = AdsMode::Fail;
    else return bad("expected on, off or fail");
  } else if (name == "ads-init-ms") {
    if (!ParseMs(value, s.ads.initDelayMs)) return bad("expected milliseconds from 0 to 86400000");
  } else if (name == "ads-load-ms") {
    if (!ParseMs(value, s.ads.loadDelayMs)) return bad("expected milliseconds from 0 to 86400000");
  } else if (name == "url-opening") {
    if (v == "system") s.urls.logOnly = false;
    else if (v == "log") s.urls.logOnly = true;
    else return bad("expected system or log");
  } else {
    return bad(kUnknownSetting);
  }
  return true;
}

bool LoadPlatformSettingsFile(const std::string& dataDir, PlatformSettings& settings) {
  const std::filesystem::path path = std::filesystem::path(dataDir) / kPlatformSettingsFileName;
  std::error_code ec;
  // A missing file is a normal case and counts as success. symlink_status does not follow links,
  // so a dangling link still counts as present and goes on to the reader instead of passing for no
  // file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
  // The reader of every data file: size and nesting capped, only a regular file, opened without
  // blocking. (A value nested thousands deep used to overflow the stack when it was written back
  // into the log line.)
  engine::TemplateResult<nlohmann::json> read = engine::ReadJsonFile(path.string());
  if (!read) {
    engine::Log::Error(engine::StrCat("Platform settings ", path.string(), ": ", read.Error().reason, "; defaults kept"));
    return false;
  }
  const nlohmann::json& json = read.Value();
  if (!json.is_object()) {
    engine::Log::Error(engine::StrCat("Platform settings ", path.string(), ": not a JSON object; defaults kept"));
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    std::string asText;
    // Values become the text a flag would carry, so 2000 and "2000" act alike. Strings are taken
    // with get because dump would add quotes.
    if (value.is_string()) asText = value.get<std::string>();
    else if (value.is_boolean()) asText = value.get<bool>() ? "true" : "false";
    else if (value.is_number_integer()) asText = std::to_string(value.get<long long>());
    else if (value.is_null()) asText = "";
    else asText = value.dump();
    std::string why;
    // A bad entry does not stop the loop or change the result; the file still counts as read.
    if (!ApplyPlatformSetting(key, asText, settings, why))
      engine::Log::Error(engine::StrCat("Platform settings ", path.string(), ": \"", key, "\": ", why, "; skipped"));
  }
  return true;
}

std::vector<std::string> ApplyPlatformFlags(const std::vector<std::string>& args, PlatformSettings& settings) {
  std::vector<std::string> rest;
  for (const std::string& arg : args) {
    const std::size_t eq = arg.find('=');
    // Only arguments with both a leading "--" and a '=' are considered, so "--ads" alone is passed
    // on untouched.
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) {
      rest.push_back(arg);
      continue;
    }
    // For "--sign-in-ms=2000" the '=' is at index 12, which gives a name of 10 characters and a
    // value starting at 13. The split is at the first '=', so a value may contain more of them.
    const std::string_view name = std::string_view(arg).substr(2, eq - 2);
    const std::string_view value = std::string_view(arg).substr(eq + 1);
    std::string why;
    if (ApplyPlatformSetting(name, value, settings, why)) continue;
    // An unknown name may belong to another reader of the arguments and is returned; a known name
    // with a bad value is dropped here.
    if (why == kUnknownSetting) rest.push_back(arg);
    else engine::Log::Error(engine::StrCat("Flag ", arg, ": ", why, "; skipped"));
  }
  return rest;
}

}  // namespace platform
