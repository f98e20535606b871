/*
 * Runs the booted ads controller against a fake mediation service: rewarded requests,
 * interstitials at panel openings, and the timed interstitial loop. Requests go in through the
 * controller's static events or direct calls, the tests emit service events by hand, and answers,
 * call counts and log lines are compared. Two clocks are at work: the cooldown is measured on the
 * wall clock, moved by AdvanceWallClock, while the loop's waits run on game time, moved by
 * RunGameSeconds. Rewards, panel openings and the loop all restart the cooldown through
 * LastStitialTime, so one can hold back another.
 */
#include <gtest/gtest.h>

#include "game/screens/PopupMessege.h"
#include "tests/game/ads/AdsTestSupport.h"

using adstest::AdsTest;
using adstest::FirstLoads;
using adstest::Join;
using adstest::Meta;
using engine::LogLevel;
using game::AdsController;
using game::AdvertisementStatus;
using platform::AdEvent;
using platform::FakeAdMediation;
using Status = game::AdvertisementStatus;

namespace {

// --- Rewarded requests ----------------------------------------------------------------------------

struct RewardCase {
  const char* name;
  bool available;
  FakeAdMediation::RewardedEnd end;
  bool laterLoadFailure;  // a rewarded load fails after the video has gone
  // The statuses the callback receives, in order; an empty list means it is never called.
  std::vector<Status> answers;
  // Covers both the progress flag and the held callback, which must agree.
  bool stillInProgress;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardTest : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, AnswersAsTheServiceReports) {
  const RewardCase& c = GetParam();
  StartBooted();
  ads.Settings().rewardedAvailable = c.available;
  ads.Settings().rewardedEnd = c.end;
  std::vector<Status> answers;
  RequestReward(&answers);
  // Gives the fake time to play out the chosen ending before a later load failure is emitted.
  Driver().RunFrames(3);
  if (c.laterLoadFailure) ads.Emit(AdEvent::RewardedVideoLoadFailed);
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(ads.Count("ShowRewardedVideo"), c.available ? 1 : 0);
  EXPECT_EQ(controller_->IsRewardProcess, c.stillInProgress);
  EXPECT_EQ(controller_->HasPendingReward(), c.stillInProgress);
}

// Closing without the reward sends no answer, so the request stays open until another event ends
// it. In ClosedThenALaterLoadFailure the failed load does so, and the callback gets Failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardTest,
    ::testing::Values(
        RewardCase{"Earned", true, FakeAdMediation::RewardedEnd::Earned, false, {Status::Completed}, false},
        RewardCase{"ClosedWithoutRewardKeepsTheRequestOpen", true, FakeAdMediation::RewardedEnd::ClosedWithoutReward,
                   false, {}, true},
        RewardCase{"ShowFailed", true, FakeAdMediation::RewardedEnd::ShowFailed, false, {Status::Failed}, false},
        RewardCase{"ClosedThenALaterLoadFailure", true, FakeAdMediation::RewardedEnd::ClosedWithoutReward, true,
                   {Status::Failed}, false},
        RewardCase{"NotAvailableAnswersAtOnce", false, FakeAdMediation::RewardedEnd::Earned, false,
                   {Status::NotLoaded}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two requests with separate callbacks and a single reward event: the lists say which callback
// gets which answer.
struct SecondRequestCase {
  const char* name;
  bool availableForTheSecond;
  std::vector<Status> first;
  std::vector<Status> second;
};
void PrintTo(const SecondRequestCase& c, std::ostream* os) { *os << c.name; }

class SecondRequestTest : public AdsTest, public ::testing::WithParamInterface<SecondRequestCase> {};

TEST_P(SecondRequestTest, WhileOneShows) {
  const SecondRequestCase& c = GetParam();
  StartBooted();
  std::vector<Status> first, second;
  RequestReward(&first);
  // Changed between the two requests, so the first video is shown in both cases and only the
  // second request can be refused.
  ads.Settings().rewardedAvailable = c.availableForTheSecond;
  RequestReward(&second);
  ads.Emit(AdEvent::RewardedVideoRewarded);
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(second, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondRequestTest,
    ::testing::Values(
        // Shown again: the second callback takes the first one's place, and only it is answered.
        SecondRequestCase{"ShownAgain", true, {}, {Status::Completed}},
        // Nothing to show: the second is answered at once and the first still waits for its video.
        SecondRequestCase{"NoVideoForTheSecond", false, {Status::Completed}, {Status::NotLoaded}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ARequestMadeFromInsideAnAnswerKeepsItsOwnCallback) {
  StartBooted();
  std::vector<Status> inner;
  // The callback makes a new request while its own answer is being delivered. The controller must
  // let go of the old callback before calling it, since clearing it afterwards would wipe out the
  // new one.
  AdsController::OnShowReward.Raise("x2", [this, &inner](Status) { RequestReward(&inner, "f"); });
  ads.Emit(AdEvent::RewardedVideoRewarded);
  // The first reward event answered the outer request, so what is pending now is the inner one,
  // and the second event goes to it.
  EXPECT_TRUE(controller_->HasPendingReward());
  ads.Emit(AdEvent::RewardedVideoRewarded);
  EXPECT_EQ(inner, std::vector<Status>{Status::Completed});
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Rewarded end with Completed"));
}

// --- Interstitials at panel openings --------------------------------------------------------------

struct OpeningCase {
  const char* name;
  double rewardedAt;  // wall-clock seconds after creation when a rewarded video shows; < 0: none
  double openAt;      // when the victory panel opens
  bool ready;
  bool shown;
  // Whether the opening moves LastStitialTime to the present, which can happen without an
  // interstitial being shown.
  bool cooldownRestarted;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningTest : public AdsTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, CooldownOnTheWallClock) {
  const OpeningCase& c = GetParam();
  StartBooted();
  ads.SetInterstitialReady(c.ready);
  // The cooldown already counts from here, so a panel opened soon after the start shows nothing.
  const engine::WallTime created = controller_->LastStitialTime;
  if (c.rewardedAt >= 0) {
    AdvanceWallClock(c.rewardedAt);
    std::vector<Status> answers;
    RequestReward(&answers);
    ads.Emit(AdEvent::RewardedVideoRewarded);
    // openAt also counts from creation, so only the rest is added: 130 less 100 leaves 30 seconds
    // after the reward.
    AdvanceWallClock(c.openAt - c.rewardedAt);
  } else {
    AdvanceWallClock(c.openAt);
  }
  AdsController::OnStitialState.Raise(true);
  EXPECT_TRUE(controller_->AllowStitial);
  EXPECT_EQ(ads.Count("ShowInterstitial"), c.shown ? 1 : 0);
  EXPECT_EQ(controller_->IsInterstitialLoopRunning(), c.shown);
  // Exact equality works because the wall clock moves only when the test advances it.
  EXPECT_EQ(controller_->LastStitialTime == clock_->Now(), c.cooldownRestarted);
  // The rewarded case is left out because the reward itself has moved the time away from its first
  // value.
  if (!c.cooldownRestarted && c.rewardedAt < 0) {
    EXPECT_EQ(controller_->LastStitialTime, created);
  }
  AdsController::OnStitialState.Raise(false);
  EXPECT_FALSE(controller_->AllowStitial);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningTest,
    ::testing::Values(OpeningCase{"ExactlyAtTheCooldown", -1, 100.0, true, false, false},
                      OpeningCase{"PastTheCooldown", -1, 100.5, true, true, true},
                      OpeningCase{"PastTheCooldownNothingReady", -1, 100.5, false, false, true},
                      OpeningCase{"ARewardedVideoRestartedTheCooldown", 100.0, 130.0, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AskingForAnInterstitialThatIsNotReadyToastsAndLoads) {
  StartBooted();
  ads.SetInterstitialReady(false);
  int toasts = 0;
  game::PopupMessege::NotStitial.Add(engine::BindCallable<void()>(this, 1, [&toasts] { ++toasts; }));
  ads.ClearCalls();
  // The failure is returned directly, yet the call also asks for a load and starts the loop, which
  // can show an interstitial after a later wait.
  EXPECT_EQ(controller_->ShowInterstitialAsync(), Status::Failed);
  EXPECT_EQ(toasts, 1);
  EXPECT_EQ(ads.Calls(), std::vector<std::string>{"LoadInterstitial"});
  EXPECT_TRUE(controller_->IsInterstitialLoopRunning());
}

// --- The timed loop -------------------------------------------------------------------------------

struct LoopCase {
  const char* name;
  // The screens open during the test. The loop counts as busy when one of them is also in
  // blackList.
  std::vector<game::UIState> opened;
  std::vector<game::UIState> blackList;
  bool panelOpen;      // a victory panel stays open (AllowStitial)
  double wallSeconds;  // wall-clock seconds that pass with each 100 s wait
  bool rewardPending;  // a rewarded video was closed without the reward
  const char* logged;  // what each ending wait logs, or null when it shows
  bool restartsCooldown;  // the loop's own cooldown test passed and started the cooldown again
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class LoopTest : public AdsTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, EachEndingWaitDecides) {
  const LoopCase& c = GetParam();
  StartBooted(30, MakeStateMachine(c.opened, c.blackList));
  // The loop begins with this first interstitial, so the counts below start at 1.
  ads.SetInterstitialReady(true);
  controller_->ShowInterstitialAsync();  // the first interstitial starts the loop
  ASSERT_EQ(ads.Count("ShowInterstitial"), 1);
  if (c.panelOpen) {
    AdsController::OnStitialState.Raise(true);  // within the cooldown: no interstitial here
    ASSERT_EQ(ads.Count("ShowInterstitial"), 1);
  }
  if (c.rewardPending) {
    ads.Settings().rewardedEnd = FakeAdMediation::RewardedEnd::ByHand;
    // No ending is emitted for this video, so the request stays in progress through all three
    // waits and blocks each of them.
    std::vector<Status> answers;
    RequestReward(&answers);
  }
  const engine::WallTime cooldownStart = controller_->LastStitialTime;
  for (int wait = 1; wait <= 3; ++wait) {
    // Made ready before each wait, so a missing interstitial comes from the loop's decision and
    // not from a lack of ads.
    ads.SetInterstitialReady(true);
    // The two clocks are moved separately: 100 seconds of game time end a wait, while wallSeconds
    // decides how far the cooldown has run by then.
    AdvanceWallClock(c.wallSeconds);
    RunGameSeconds(100.0);
    if (c.logged == nullptr) {
      EXPECT_EQ(ads.Count("ShowInterstitial"), 1 + wait) << wait;
    } else {
      EXPECT_EQ(ads.Count("ShowInterstitial"), 1) << wait;
      EXPECT_EQ(log_.Count(LogLevel::Error, c.logged), wait) << wait << "\n" << log_.Dump();
    }
  }
  // One line for each wait begun: the first, then one after each of the three that ended.
  EXPECT_EQ(log_.Count(LogLevel::Error, "Stert stitial delay"), 4);
  EXPECT_EQ(controller_->LastStitialTime != cooldownStart, c.restartsCooldown);
}

using game::UIState;
// When busy, an open panel lets the loop show past the cooldown. At 30 seconds a wait the wall
// clock reaches 30, 60 and 90, below the limit, so all three are refused; at 101 each wait passes
// it, shows and restarts it. Without a panel even 200 seconds do not help. When not busy, the loop
// shows with the wall clock standing still and leaves the cooldown alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopTest,
    ::testing::Values(
        // Nothing black-listed is open: the loop shows whenever one is ready, panel or cooldown aside.
        LoopCase{"NotBusyShowsEveryTime", {UIState::Game}, {UIState::Shop}, false, 0.0, false, nullptr, false},
        LoopCase{"BusyWithoutAPanel", {UIState::Game, UIState::Shop}, {UIState::Shop}, false, 200.0, false,
                 "Stitial was canceled by IsNotGameScreen", false},
        LoopCase{"BusyWithAPanelWithinTheCooldown", {UIState::Game, UIState::Shop}, {UIState::Shop}, true, 30.0,
                 false, "Stitial was canceled by IsNotGameScreen", false},
        LoopCase{"BusyWithAPanelPastTheCooldown", {UIState::Game, UIState::Shop}, {UIState::Shop}, true, 101.0,
                 false, nullptr, true},
        LoopCase{"ARewardedVideoInProgress", {UIState::Game}, {}, false, 0.0, true,
                 "Stitial was canceled by rewardProcess", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ARewardedAnswerCancelsTheWaitWhichStartsAgain) {
  StartBooted();
  ads.SetInterstitialReady(true);
  controller_->ShowInterstitialAsync();
  RunGameSeconds(40.0);
  std::vector<Status> answers;
  RequestReward(&answers);
  ads.Emit(AdEvent::RewardedVideoRewarded);
  // The cancel is logged once a frame has run after the reward.
  Driver().RunFrame();
  EXPECT_EQ(log_.Count(LogLevel::Error, "Stitial was canceled by token"), 1);
  ads.SetInterstitialReady(true);
  // Counted from the cancel, 99 seconds are too few and 100.5 are enough. Had the old wait gone on
  // from its 40 seconds, the second interstitial would have come 60 seconds after the reward.
  RunGameSeconds(99.0);
  EXPECT_EQ(ads.Count("ShowInterstitial"), 1);  // the wait began again at the cancel
  RunGameSeconds(1.5);
  EXPECT_EQ(ads.Count("ShowInterstitial"), 2);
}

// As written, each interstitial shown at a panel opening added a loop that never ended, and the
// ads grew without bound past the cooldown. One loop runs; a new interstitial starts its wait again.
TEST_F(AdsTest, PanelOpeningsNeverAddASecondLoop) {
  StartBooted(30, MakeStateMachine({UIState::Game}, {UIState::Shop}));
  for (int opening = 0; opening < 3; ++opening) {
    ads.SetInterstitialReady(true);
    // 101 seconds put each opening past the cooldown, so each one shows an interstitial.
    AdvanceWallClock(101.0);
    AdsController::OnStitialState.Raise(true);
    AdsController::OnStitialState.Raise(false);
    // Shorter than the 100 second wait, so the loop does not come due between openings as long as
    // each interstitial starts the wait again.
    RunGameSeconds(60.0);
  }
  ASSERT_EQ(ads.Count("ShowInterstitial"), 3);
  // Three more waits with nothing ready: one loop logs once per 100 s of game time.
  ads.SetInterstitialReady(false);
  const int before = log_.Count(LogLevel::Info, "Stitial is not ready");
  // The last wait has run 60 seconds already, so it ends after 40 more and the next two end at 140
  // and 240. The total of 290 stops well before a fourth at 340.
  RunGameSeconds(40.0 + 250.0);
  EXPECT_EQ(log_.Count(LogLevel::Info, "Stitial is not ready") - before, 3) << log_.Dump();
  EXPECT_EQ(ads.Count("ShowInterstitial"), 3);  // no interstitial came 40 s after another one
}

TEST_F(AdsTest, TheHoldLogsUnsetDelayOncePerSecond) {
  StartBooted();
  ads.Emit(AdEvent::InterstitialShowSucceeded);
  Driver().RunFrames(10);
  ads.Emit(AdEvent::InterstitialClosed);
  // The show and its close give one line between them, not two.
  EXPECT_EQ(log_.Count(LogLevel::Info, "UnsetDelay"), 1);
  EXPECT_TRUE(controller_->IsProgressed);
  RunGameSeconds(1.0);
  EXPECT_FALSE(controller_->IsProgressed);
  // After a second of game time IsProgressed is false again, so this close logs a new line.
  ads.Emit(AdEvent::InterstitialClosed);
  EXPECT_EQ(log_.Count(LogLevel::Info, "UnsetDelay"), 2);
}

TEST_F(AdsTest, AClosedOrFailedInterstitialLoadsTheNextOne) {
  StartBooted();
  ads.SetInterstitialReady(false);
  ads.ClearCalls();
  ads.Emit(AdEvent::InterstitialClosed);
  ads.Emit(AdEvent::InterstitialLoadFailed);
  EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"LoadInterstitial", "LoadInterstitial"}));
  ads.SetInterstitialReady(true);
  ads.Emit(AdEvent::InterstitialLoadFailed);
  // Still 2: a failed load asks for another only when no interstitial is ready.
  EXPECT_EQ(ads.Count("LoadInterstitial"), 2);
}

}  // namespace
