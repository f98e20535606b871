// The store-services, cloud store, app-services and haptics stand-ins on a headless engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/apps/SimulatedAppServices.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/store/FolderCloudStore.h"
#include "platform/store/SimulatedCloudStore.h"
#include "platform/store/SimulatedStoreServices.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using platform::AuthStatus;
using platform::CloudSyncOutcome;

namespace {

class StandInKitsTest : public testsupport::EngineTest {
 protected:
  // Delays are measured as differences of this count, at 20 ms a frame.
  std::int64_t Frame() { return Eng().GetTime().FrameCount(); }
};

// One answer of the store, with the frame in which it came.
struct Heard {
  std::int64_t frame;
  platform::AuthResult result;
  std::optional<platform::AuthError> error;
};

TEST_F(StandInKitsTest, SignInAnswersAsConfigured) {
  struct Case {
    platform::StoreSettings settings;
    bool heard;
    AuthStatus status;
    bool signedInAfter;
  };
  platform::StoreSettings withError;
  withError.signInError = "cancelled";
  platform::StoreSettings never;
  never.signInAnswers = false;
  platform::StoreSettings authenticating;
  authenticating.signInStatus = AuthStatus::Authenticating;
  authenticating.signInDelayMs = 2000;
  // An error does not change the reported status: withError still says Authenticated and carries a
  // local player, but the store does not count as signed in. Authenticating gives no player and no
  // sign-in either. The status in the last case is a filler, as no answer comes to compare it
  // with.
  const std::vector<Case> cases = {{platform::StoreSettings{}, true, AuthStatus::Authenticated, true},
                                   {withError, true, AuthStatus::Authenticated, false},
                                   {authenticating, true, AuthStatus::Authenticating, false},
                                   {never, false, AuthStatus::NotAvailable, false}};
  for (const Case& c : cases) {
    platform::SimulatedStoreServices store(c.settings);
    std::vector<Heard> heard;
    store.AuthStatusChanged().Add(engine::BindCallable<void(const platform::AuthResult&,
                                                            const std::optional<platform::AuthError>&)>(
        this, 1, [&](const platform::AuthResult& r, const std::optional<platform::AuthError>& e) {
          heard.push_back({Frame(), r, e});
        }));
    EXPECT_TRUE(store.IsAvailable());
    EXPECT_FALSE(store.IsSignedIn());
    const std::int64_t asked = Frame();
    store.RequestSignIn();
    // Long enough for the slowest case, 2000 ms, and for the "never" case to prove its silence.
    Driver().RunForMs(3000);
    ASSERT_EQ(heard.size(), c.heard ? 1u : 0u);
    if (c.heard) {
      // The default 300 ms makes 15 frames and 2000 ms makes 100, counted from the request.
      EXPECT_EQ(heard[0].frame - asked, c.settings.signInDelayMs / 20);
      EXPECT_EQ(heard[0].result.status, c.status);
      EXPECT_EQ(heard[0].error.has_value(), c.settings.signInError.has_value());
      EXPECT_EQ(heard[0].result.localPlayer.has_value(), c.status == AuthStatus::Authenticated);
    }
    EXPECT_EQ(store.IsSignedIn(), c.signedInAfter);
  }
}

TEST_F(StandInKitsTest, SignInAnswerRunsInRealTime) {
  platform::SimulatedStoreServices store;
  int heard = 0;
  store.AuthStatusChanged().Add(
      engine::BindCallable<void(const platform::AuthResult&, const std::optional<platform::AuthError>&)>(
          this, 1, [&](const platform::AuthResult&, const std::optional<platform::AuthError>&) { ++heard; }));
  // With the game's time stopped, an answer that waited on scaled time would not come. 300 ms is
  // exactly the default delay, so the run also allows no extra frame.
  Eng().GetTime().SetTimeScale(0.0);
  store.RequestSignIn();
  Driver().RunForMs(300);
  EXPECT_EQ(heard, 1);
}

TEST_F(StandInKitsTest, DestroyedKitNeverAnswers) {
  int heard = 0;
  {
    // The store goes out of scope with its answer still pending. The callback refers to heard,
    // which therefore lives outside the block, and the run afterwards lasts well past the delay.
    platform::SimulatedCloudStore cloud;
    cloud.Synchronize([&](bool) { ++heard; });
  }
  Driver().RunForMs(1000);
  EXPECT_EQ(heard, 0);
}

TEST_F(StandInKitsTest, CloudSynchronisation) {
  struct Case {
    CloudSyncOutcome outcome;
    std::optional<bool> answer;
  };
  for (const Case& c : {Case{CloudSyncOutcome::Succeed, true}, Case{CloudSyncOutcome::Fail, false},
                        Case{CloudSyncOutcome::Never, std::nullopt}}) {
    // The store keeps two sides. SetString changes the local view immediately, while CloudSide
    // receives the text only when a synchronisation succeeds. With Never the callback is not
    // called at all, so answer stays empty, unlike Fail, which answers false.
    platform::SimulatedCloudStore cloud({c.outcome, 200});
    cloud.SetString("CrashData", "text");
    EXPECT_EQ(cloud.GetString("CrashData"), "text");  // the local view at once
    EXPECT_FALSE(cloud.GetString("Other").has_value());
    std::optional<bool> answer;
    std::int64_t answeredFrame = -1;
    const std::int64_t asked = Frame();
    cloud.Synchronize([&](bool success) {
      answer = success;
      answeredFrame = Frame();
    });
    Driver().RunForMs(1000);
    EXPECT_EQ(answer, c.answer);
    if (answer) {
      // 200 ms at 20 ms a frame.
      EXPECT_EQ(answeredFrame - asked, 10);  // 200 ms
    }
    EXPECT_EQ(cloud.CloudSide().count("CrashData"), c.outcome == CloudSyncOutcome::Succeed ? 1u : 0u);
  }
}


TEST_F(StandInKitsTest, FolderCloudStoreKeepsTheCloudSideAcrossRuns) {
  testsupport::TempFolder folder;
  const std::string cloudDir = folder.Path().string() + "/inkguard-cloud";
  // Mixes quotes, a backslash escape kept as plain text, a raw U+2028 line separator and an
  // accented letter. All must survive being written to JSON and read back unchanged.
  const std::string tricky = "{\"a\":\"\\u2028 \xE2\x80\xA8 \xC3\xA9\"}";
  {
    platform::FolderCloudStore cloud(cloudDir, {CloudSyncOutcome::Succeed, 0});
    cloud.SetString("CrashData", tricky);
    cloud.Synchronize();
    Driver().RunFrame();
    EXPECT_TRUE(std::filesystem::exists(cloud.FilePath()));
    // Set after the last synchronisation, so it must be lost with this store: the next one has to
    // read the tricky text from the file.
    cloud.SetString("CrashData", "not yet synchronised");
  }
  platform::FolderCloudStore again(cloudDir, {CloudSyncOutcome::Succeed, 0});
  EXPECT_EQ(again.GetString("CrashData"), tricky);
  // Only the final file may remain, so whatever a save writes on its way has to be gone
  // afterwards.
  for (const auto& entry : std::filesystem::directory_iterator(cloudDir))
    EXPECT_EQ(entry.path().filename(), "cloud.json") << "left behind: " << entry.path();
}

TEST_F(StandInKitsTest, FolderCloudStoreNeverWritesThroughALinkLeftUnderATemporaryName) {
  testsupport::TempFolder folder;
  const std::filesystem::path cloudDir = folder.Path() / "cloud";
  std::filesystem::create_directory(cloudDir);
  const std::filesystem::path victim = folder.Path() / "victim.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // links are made.
  std::ofstream(victim) << "untouched";
  const std::string base = (cloudDir / "cloud.json").string();
  // Two names that a save might use on the way to cloud.json, the second built from this process's
  // id and a 0. Both lead to victim.txt, so opening either one for writing would change that
  // file's text. The save itself must still succeed, which the second store confirms by reading it
  // back.
  for (const std::string& name : {base + ".tmp", base + "." + std::to_string(::getpid()) + "-0.tmp"})
    std::filesystem::create_symlink(victim, name);

  platform::FolderCloudStore cloud(cloudDir.string(), {CloudSyncOutcome::Succeed, 0});
  cloud.SetString("CrashData", "saved");
  cloud.Synchronize();
  Driver().RunFrame();

  std::ifstream in(victim);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string victimText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(victimText, "untouched");
  platform::FolderCloudStore again(cloudDir.string(), {CloudSyncOutcome::Succeed, 0});
  EXPECT_EQ(again.GetString("CrashData"), "saved");
}

TEST_F(StandInKitsTest, FolderCloudStoreSetsAnUnreadableFileAside) {
  testsupport::TempFolder folder;
  // Valid JSON, but the value is a number where the store needs a string. Construction alone finds
  // this: the file is kept under a new name, its value is not offered, and the message names the
  // entry at fault.
  std::ofstream(folder.Path().string() + "/cloud.json") << R"({"CrashData": 5})";
  platform::FolderCloudStore cloud(folder.Path().string());
  EXPECT_FALSE(cloud.GetString("CrashData").has_value());
  EXPECT_TRUE(std::filesystem::exists(folder.Path().string() + "/cloud.json.unreadable"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the value of \"CrashData\" is not a string"));
}

TEST_F(StandInKitsTest, AppServicesAnswerOnTheMainThreadLater) {
  platform::SimulatedAppServices apps({platform::AppServicesStatus::Disabled, 100});
  std::optional<platform::AppServicesStatus> status;
  apps.CheckAndFixDependencies([&](platform::AppServicesStatus s) { status = s; });
  EXPECT_FALSE(status.has_value());
  // 80 ms is four frames, one short of the 100 ms delay. The callback must not run inside the call
  // either, as the check before this one shows.
  Driver().RunForMs(80);
  EXPECT_FALSE(status.has_value());
  Driver().RunFrame();
  EXPECT_EQ(status, platform::AppServicesStatus::Disabled);
  EXPECT_EQ(apps.Checks(), 1);
}

TEST_F(StandInKitsTest, HapticsAreLogged) {
  platform::DesktopHaptics haptics;
  haptics.Initialize();
  // A second Initialize is harmless and logs nothing more. It does not count as a pulse either.
  haptics.Initialize();
  haptics.Pulse();
  EXPECT_EQ(log_.Count(engine::LogLevel::Info, "Haptics initialised"), 1);
  EXPECT_EQ(log_.Count(engine::LogLevel::Info, "Haptic pulse"), 1);
  EXPECT_EQ(haptics.Pulses(), 1);
}

}  // namespace
