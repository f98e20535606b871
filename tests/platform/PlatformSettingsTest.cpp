/*
 * Checks how the desktop platform settings get their values and what they then install. A
 * PlatformSettings object starts with built-in defaults, LoadPlatformSettingsFile overwrites what
 * platform.json in the given folder names, and ApplyPlatformFlags does the same from command-line
 * arguments. Both write into the caller's object, so whichever runs last wins. Refused input shows
 * up in the log, which a LogCapture made beforehand lets the tests read back. The last two tests
 * pass settings to DesktopKits and look at what PlatformKits then offers.
 */
#include "platform/PlatformSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"
#include "platform/DesktopKits.h"
#include "platform/PlatformKits.h"

using platform::AppServicesStatus;
using platform::AuthStatus;
using platform::CloudSyncOutcome;
using platform::PlatformSettings;

namespace {


TEST(PlatformSettingsTest, DesktopDefaults) {
  const PlatformSettings s;
  EXPECT_TRUE(s.store.available);
  EXPECT_FALSE(s.store.signedIn);
  EXPECT_TRUE(s.store.signInAnswers);
  EXPECT_EQ(s.store.signInStatus, AuthStatus::Authenticated);
  EXPECT_FALSE(s.store.signInError.has_value());
  EXPECT_EQ(s.store.signInDelayMs, 300);
  EXPECT_EQ(s.cloud.syncOutcome, CloudSyncOutcome::Succeed);
  EXPECT_EQ(s.cloud.syncDelayMs, 200);
  EXPECT_EQ(s.appServices.status, AppServicesStatus::Available);
  EXPECT_FALSE(s.urls.logOnly);
}

// Flags apply in the order given, and a refused value leaves the earlier one standing. So
// --sign-in-ms=2000 followed by --sign-in-ms=-1 ends at 2000, and --cloud-sync=fail outlasts
// "maybe".
TEST(PlatformSettingsTest, Flags) {
  engine::LogCapture log;
  PlatformSettings s;
  const auto rest = platform::ApplyPlatformFlags(
      {"--data-dir=/x", "--store-available=false", "--store-signed-in=1", "--sign-in=never", "--sign-in-ms=2000",
       "--sign-in-error=cancelled", "--cloud-sync=fail", "--cloud-sync-ms=50", "--app-services=outdated",
       "--app-services-ms=10", "--url-opening=log", "--sign-in-ms=-1", "--cloud-sync=maybe", "--url-opening=browser",
       "plain", "--cloud-dir"},
      s);
  // What is not a settings flag comes back in its original order: an unknown name, a bare word,
  // and a flag without "=". Flags with refused values are used up and do not come back.
  EXPECT_EQ(rest, (std::vector<std::string>{"--data-dir=/x", "plain", "--cloud-dir"}));
  EXPECT_FALSE(s.store.available);
  EXPECT_TRUE(s.store.signedIn);
  EXPECT_FALSE(s.store.signInAnswers);
  EXPECT_EQ(s.store.signInDelayMs, 2000);
  EXPECT_EQ(s.store.signInError, "cancelled");
  EXPECT_EQ(s.cloud.syncOutcome, CloudSyncOutcome::Fail);
  EXPECT_EQ(s.cloud.syncDelayMs, 50);
  EXPECT_EQ(s.appServices.status, AppServicesStatus::Outdated);
  EXPECT_EQ(s.appServices.delayMs, 10);
  EXPECT_TRUE(s.urls.logOnly);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Flag --sign-in-ms=-1: expected milliseconds"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Flag --cloud-sync=maybe: expected succeed, fail or never"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Flag --url-opening=browser: expected system or log"));
}

TEST(PlatformSettingsTest, SettingsFile) {
  engine::LogCapture log;
  testsupport::TempFolder folder;
  PlatformSettings s;
  EXPECT_TRUE(platform::LoadPlatformSettingsFile(folder.Path().string(), s));  // no file: defaults

  // Good and bad entries are mixed on purpose. The unknown "colour" and the array for
  // "cloud-sync-ms" are logged and the delay stays at 200, yet the load returns true because the
  // file itself could be read. The null "sign-in-error" leaves no error set.
  testsupport::WriteFile(folder.Path() / platform::kPlatformSettingsFileName,
               R"({"sign-in": "authenticating", "sign-in-ms": 2000, "store-signed-in": true, "sign-in-error": null,)"
               R"( "cloud-sync": "never", "colour": "blue", "cloud-sync-ms": [1]})");
  EXPECT_TRUE(platform::LoadPlatformSettingsFile(folder.Path().string(), s));
  EXPECT_EQ(s.store.signInStatus, AuthStatus::Authenticating);
  EXPECT_EQ(s.store.signInDelayMs, 2000);
  EXPECT_TRUE(s.store.signedIn);
  EXPECT_FALSE(s.store.signInError.has_value());
  EXPECT_EQ(s.cloud.syncOutcome, CloudSyncOutcome::Never);
  EXPECT_EQ(s.cloud.syncDelayMs, 200);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "platform.json: \"colour\": unknown setting"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"cloud-sync-ms\": expected milliseconds"));

  // Flags come after the file and win.
  platform::ApplyPlatformFlags({"--sign-in=authenticated"}, s);
  EXPECT_EQ(s.store.signInStatus, AuthStatus::Authenticated);

  testsupport::WriteFile(folder.Path() / platform::kPlatformSettingsFileName, "{ not json");
  // A fresh object shows that unparsable text changes nothing: the delay is still the default 300.
  PlatformSettings untouched;
  EXPECT_FALSE(platform::LoadPlatformSettingsFile(folder.Path().string(), untouched));
  EXPECT_EQ(untouched.store.signInDelayMs, 300);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "platform.json: bad JSON at line 1, column 4")) << log.Dump();
}

TEST(PlatformSettingsTest, ASettingsFileIsReadWithTheCapsOfEveryDataFile) {
  engine::LogCapture log;
  testsupport::TempFolder folder;
  const auto file = folder.Path() / platform::kPlatformSettingsFileName;
  struct Case {
    const char* label;
    std::function<void()> make;
    const char* reason;
  };
  // Each of these files is refused whole. 5 << 20 is 5,242,880 x's, which exceeds the
  // 4,194,304-byte limit. The fifo and the link need their type checked before reading: a blocking
  // open of a fifo without a writer would hang, and /dev/zero never ends.
  const std::vector<Case> cases = {
      // Nested deep in a value that is logged back: the old reader overflowed the stack writing it.
      {"nested deep", [&] { testsupport::WriteFile(file, "{\"sign-in\": " + std::string(200000, '[') +
                                                             std::string(200000, ']') + "}"); },
       "nested deeper than 64 levels"},
      {"over the cap", [&] { testsupport::WriteFile(file, "{\"x\": \"" + std::string(5 << 20, 'x') + "\"}"); },
       "file is larger than the 4194304-byte limit"},
      {"a fifo", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "not a regular file"},
      {"not an object", [&] { testsupport::WriteFile(file, "[1]"); }, "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // mkfifo and create_symlink fail if the path is taken. Removing drops the link and not its
    // target, so the next WriteFile makes a plain file instead of writing to /dev/zero.
    std::filesystem::remove(file);
    c.make();
    // Cleared so that the messages checked below come from this case's load.
    log.Clear();
    PlatformSettings s;
    EXPECT_FALSE(platform::LoadPlatformSettingsFile(folder.Path().string(), s));
    EXPECT_EQ(s.store.signInDelayMs, 300);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("platform.json: ") + c.reason)) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "defaults kept")) << log.Dump();
  }
}

// Construction registers the kits with PlatformKits and destruction withdraws them, hence the
// inner block: inside it the accessors give the very objects that kits holds, after it null.
TEST(PlatformSettingsTest, DesktopKitsInstallWhileTheyLive) {
  testsupport::TempFolder folder;
  {
    platform::DesktopKits kits(PlatformSettings{}, folder.Path().string() + "/cloud");
    EXPECT_EQ(platform::PlatformKits::Store(), &kits.Store());
    EXPECT_EQ(platform::PlatformKits::Cloud(), &kits.Cloud());
    EXPECT_EQ(platform::PlatformKits::Apps(), &kits.Apps());
    EXPECT_EQ(platform::PlatformKits::GetHaptics(), &kits.GetHaptics());
    EXPECT_EQ(platform::PlatformKits::Urls(), &kits.Urls());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path().string() + "/cloud"));
  }
  EXPECT_EQ(platform::PlatformKits::Store(), nullptr);
  EXPECT_EQ(platform::PlatformKits::Cloud(), nullptr);
  EXPECT_EQ(platform::PlatformKits::Urls(), nullptr);
}

TEST(PlatformSettingsTest, UrlOpeningLogOnlyInstallsTheLoggingOpener) {
  testsupport::TempFolder folder;
  PlatformSettings settings;
  settings.urls.logOnly = true;
  platform::DesktopKits kits(settings, folder.Path().string() + "/cloud");
  // dynamic_cast of a null pointer gives null, so this also proves that an opener is installed.
  EXPECT_NE(dynamic_cast<platform::LoggedUrlOpener*>(platform::PlatformKits::Urls()), nullptr);
}

}  // namespace
