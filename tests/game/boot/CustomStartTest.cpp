/*
 * Checks the start-up sequence that begins when the age screen is torn down: sign-in, a pause of
 * one second, the boot of the save booter, then the boot of the remaining list once the save is
 * loaded. The tests tear the screen down through the fixture, advance frames against simulated
 * services, and compare frame numbers, journal entries of probe booters and log lines. That the
 * start-up has begun is remembered beyond a single screen, and losing focus can halt the game time
 * its waits run on.
 */
#include "game/boot/CustomStart.h"

#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "game/services/AppSdkService.h"
#include "game/wallet/CoinsController.h"
#include "tests/game/boot/StartupFixture.h"

using engine::LogLevel;
using platform::AuthStatus;
using startuptest::ProbeBooter;
using startuptest::StartupFixture;

namespace {

// --- The sign-in phase -------------------------------------------------------------------------

struct SignInCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool signedIn;
  bool available;
  bool answers;
  const char* error;           // of the status event, or none
  std::int64_t saveBootMs;     // from the teardown to the save booter's boot
  bool requested;              // the sign-in was requested and the blocker shown
  // Looked for in the log exactly as written, so a change to a log line must be made here too.
  std::vector<const char*> logged;
  std::vector<const char*> notLogged;
};
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.name; }

class SignInPhaseTest : public StartupFixture, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInPhaseTest, EndsAndBootsTheSaveBooterOneSecondLater) {
  const SignInCase& c = GetParam();
  store.Settings().available = c.available;
  store.SetSignedIn(c.signedIn);
  store.Settings().signInAnswers = c.answers;
  store.Settings().signInDelayMs = 2000;
  // Authenticating, not Authenticated, is enough to end the phase: what counts is that a status
  // event comes, not that the player is signed in.
  store.Settings().signInStatus = AuthStatus::Authenticating;
  if (c.error != nullptr) store.Settings().signInError = c.error;

  AddBlocker();
  auto* saves = Eng().CreateObject("Saves")->AddComponent<ProbeBooter>(&journal_, "saves");
  AddCustomStart({}, saves);
  Driver().RunFrame();
  EXPECT_FALSE(blockerObject_->ActiveSelf());

  const std::int64_t teardown = TearDownAgeScreen();
  EXPECT_EQ(blockerObject_->ActiveSelf(), c.requested);
  EXPECT_EQ(store.SignInRequests(), c.requested ? 1 : 0);

  ASSERT_TRUE(Driver().RunUntil([&] { return saves->bootCalls > 0; }, 1000));
  EXPECT_EQ(saves->bootFrame - teardown, Frames(c.saveBootMs)) << log_.Dump();
  EXPECT_TRUE(game::CustomStart::IsReady());
  for (const char* line : c.logged) EXPECT_TRUE(log_.Contains(line)) << line << "\n" << log_.Dump();
  for (const char* line : c.notLogged) EXPECT_FALSE(log_.Contains(line)) << line << "\n" << log_.Dump();

  // Once the phase has ended, status events are no longer heard and the 7000 ms wait changes nothing.
  const int statusLines = log_.Count(LogLevel::Error, "Call auth status change event");
  store.EmitAuthStatus({AuthStatus::Authenticated, platform::SimulatedStoreServices::DesktopPlayer()});
  // Longer than the whole wait, so a timeout left over from a phase that a status event ended
  // early would run out here and could show up as a second boot.
  Driver().RunForMs(9000);
  EXPECT_EQ(log_.Count(LogLevel::Error, "Call auth status change event"), statusLines);
  EXPECT_EQ(saves->bootCalls, 1);
}

// Each saveBootMs is the length of the phase plus one second: 0 + 1000 where no sign-in is
// requested, 2000 + 1000 where a status event arrives, 7000 + 1000 where none does. An error ends
// the phase at the same moment as a plain status, but then neither status nor player is logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignInPhaseTest,
    ::testing::Values(
        SignInCase{"AlreadySignedIn", true, true, true, nullptr, 1000, false, {"Alredy authenticated"},
                   {"GameServices is't avaible", "Call auth status change event"}},
        SignInCase{"Unavailable", false, false, true, nullptr, 1000, false, {"GameServices is't avaible"},
                   {"Alredy authenticated", "Call auth status change event"}},
        SignInCase{"StatusAfterTwoSeconds",
                   false,
                   true,
                   true,
                   nullptr,
                   3000,
                   true,
                   {"Call auth status change event", "Received auth status change event", "Auth status: Authenticating",
                    "Local player: "},
                   {}},
        SignInCase{"StatusWithAnError",
                   false,
                   true,
                   true,
                   "sign-in cancelled",
                   3000,
                   true,
                   {"Call auth status change event"},
                   {"Received auth status change event", "Auth status: ", "Local player: "}},
        SignInCase{"NoStatusEvent", false, true, false, nullptr, 8000, true, {}, {"Call auth status change event"}}),
    [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

// --- The whole start-up --------------------------------------------------------------------------

class StartupTest : public StartupFixture {};

// The list mixes real booters with probes: ads does not finish booting, done is marked as booted
// beforehand, and last has a delay of its own. The save controller is both the save booter and an
// entry of the list.
TEST_F(StartupTest, DesktopDefaultsFromTeardownToBootAll) {
  engine::PointerInput input(Eng());
  input.SetMultiTouchEnabled(true);
  AddBlocker();
  game::SaveController* save = AddSaveController();
  auto* ui = Eng().CreateObject("UI")->AddComponent<ProbeBooter>(&journal_, "ui");
  auto* wallet = Eng().CreateObject("Wallet")->AddComponent<game::CoinsController>();
  wallet->SetDelayInMS(100);
  auto* appServices = Eng().CreateObject("AppServices")->AddComponent<game::AppSdkService>();
  auto* ads = Eng().CreateObject("Ads")->AddComponent<ProbeBooter>(&journal_, "ads", false);
  auto* done = Eng().CreateObject("Done")->AddComponent<ProbeBooter>(&journal_, "done");
  done->IsBooted = true;
  auto* last = Eng().CreateObject("Last")->AddComponent<ProbeBooter>(&journal_, "last");
  last->SetDelayInMS(60);
  AddCustomStart({ui, save, wallet, appServices, ads, done, last}, save);
  Driver().RunFrames(3);

  const std::int64_t teardown = TearDownAgeScreen();
  EXPECT_TRUE(haptics.Initialized());
  EXPECT_FALSE(input.MultiTouchEnabled());
  EXPECT_EQ(Eng().TargetFrameRate(), 120);
  EXPECT_TRUE(blockerObject_->ActiveSelf());

  // Sign-in answers after 300 ms, the save booter boots 1000 ms later, the synchronisation takes
  // 200 ms and finds nothing: the record is in place 1500 ms (and a frame) after the teardown.
  ASSERT_TRUE(Driver().RunUntil([&] { return save->IsLoaded(); }, 1000));
  const std::int64_t loaded = Frame();
  EXPECT_EQ(loaded - teardown, Frames(300) + Frames(1000) + 1 + Frames(200)) << log_.Dump();
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Cload data load status is NoData"));
  EXPECT_FALSE(blockerObject_->ActiveSelf());
  EXPECT_EQ(game::SaveController::instance.Get(), save);
  ASSERT_TRUE(save->SaveData.LevelsStatus.has_value());
  EXPECT_TRUE(save->SaveData.LevelsStatus->Empty());

  // BootAll ran in that frame, in list order, each booter's work before its first wait inside it.
  EXPECT_EQ(log_.Count(LogLevel::Error, "CallBoot"), 1);
  // done is skipped as already booted, and save, wallet and appServices write no journal. last is
  // reached although ads has not finished, so one booter does not hold up the next.
  EXPECT_EQ(journal_, (std::vector<std::string>{"ui", "ads", "last"}));
  EXPECT_EQ(ui->bootFrame, loaded);
  EXPECT_EQ(ads->bootFrame, loaded);
  EXPECT_EQ(apps.Checks(), 1);
  EXPECT_EQ(done->bootCalls, 0);

  Driver().RunFrame();
  EXPECT_EQ(ui->bootedFrame, loaded + 1);  // a delay of 0 ends on the next frame
  EXPECT_TRUE(appServices->App() != nullptr);
  // The wallet's 100 ms have not passed yet, and it subscribes only after them.
  EXPECT_FALSE(game::CoinsController::OnAddMoney.HasListeners());
  Driver().RunForMs(100);
  EXPECT_TRUE(wallet->IsBooted);
  EXPECT_TRUE(game::CoinsController::OnAddMoney.HasListeners());
  // The delays run side by side from the same frame, so the wallet's 100 ms, earlier in the list,
  // add nothing to these 60.
  EXPECT_EQ(last->bootedFrame, loaded + Frames(60));

  // BootAll runs once: a second load event boots nothing again.
  game::SaveController::OnSaveLoaded.Raise();
  Driver().RunForMs(10000);
  EXPECT_EQ(log_.Count(LogLevel::Error, "CallBoot"), 1);
  EXPECT_EQ(ui->bootCalls, 1);
  EXPECT_EQ(ads->bootCalls, 1);
  EXPECT_EQ(apps.Checks(), 1);
  EXPECT_FALSE(ads->IsBooted);
  EXPECT_FALSE(appServices->IsBooted);
  EXPECT_TRUE(last->IsBooted);
}

TEST_F(StartupTest, SecondTeardownDoesNothing) {
  auto* saves = Eng().CreateObject("Saves")->AddComponent<ProbeBooter>(&journal_, "saves");
  AddCustomStart({}, saves);
  TearDownAgeScreen();
  // A second component finds the start-up already begun and only logs a warning. The 10 s below
  // outlast the longest path, 7000 + 1000 ms, so a second boot would be seen.
  AddCustomStart({}, saves);
  TearDownAgeScreen();
  EXPECT_EQ(log_.Count(LogLevel::Warning, "the start-up has already begun"), 1);
  EXPECT_EQ(store.SignInRequests(), 1);
  Driver().RunForMs(10000);
  EXPECT_EQ(saves->bootCalls, 1);
}

// --- Focus -------------------------------------------------------------------------------------

TEST_F(StartupTest, FocusStopsGameTimeOnlyWhileTheAgeScreenIsShown) {
  auto* saves = Eng().CreateObject("Saves")->AddComponent<ProbeBooter>(&journal_, "saves");
  AddCustomStart({}, saves);
  Driver().RunFrame();
  Eng().SetApplicationFocus(false);
  EXPECT_EQ(Eng().GetTime().TimeScale(), 0.0);
  Eng().SetApplicationFocus(true);
  EXPECT_EQ(Eng().GetTime().TimeScale(), 1.0);

  TearDownAgeScreen();
  Eng().SetApplicationFocus(false);
  EXPECT_EQ(Eng().GetTime().TimeScale(), 1.0);
}

TEST_F(StartupTest, TeardownWithoutFocusRestartsTimeAtTheNextFocusGain) {
  // Already signed in, so the only wait left is the one second before the save booter.
  store.SetSignedIn(true);
  auto* saves = Eng().CreateObject("Saves")->AddComponent<ProbeBooter>(&journal_, "saves");
  AddCustomStart({}, saves);
  Driver().RunFrame();
  Eng().SetApplicationFocus(false);
  // Time is stopped when the component goes, so a separate object, the one looked up by name at
  // the end, has to start it again.
  const std::int64_t teardown = TearDownAgeScreen();

  Driver().RunForMs(5000);
  EXPECT_EQ(saves->bootCalls, 0);  // game time stands still
  EXPECT_EQ(Eng().GetTime().TimeScale(), 0.0);

  Eng().SetApplicationFocus(true);
  EXPECT_EQ(Eng().GetTime().TimeScale(), 1.0);
  // The one second is counted from here: none of the 5000 ms spent without focus went towards it.
  const std::int64_t resumed = Frame();
  ASSERT_TRUE(Driver().RunUntil([&] { return saves->bootCalls > 0; }, 200));
  EXPECT_EQ(saves->bootFrame - resumed, Frames(1000));
  EXPECT_GT(resumed, teardown);

  // The restorer acts once: later focus changes leave game time alone.
  Driver().RunFrame();
  Eng().SetApplicationFocus(false);
  Eng().SetApplicationFocus(true);
  EXPECT_EQ(Eng().GetTime().TimeScale(), 1.0);
  EXPECT_EQ(Eng().FindObject("CustomStart focus restorer"), nullptr);
}

TEST_F(StartupTest, MissingSaveBooterIsReported) {
  store.SetSignedIn(true);
  AddCustomStart({}, nullptr);
  TearDownAgeScreen();
  // Enough to pass the one-second pause before the save booter's turn; by then the null must have
  // been logged as an error.
  Driver().RunForMs(1100);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the save booter is missing")) << log_.Dump();
}

}  // namespace
