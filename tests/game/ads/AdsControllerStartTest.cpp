/*
 * Checks how the ads controller starts against a fake mediation service, what happens when it
 * cannot start, and when the banner shows. An age, stored as user_age or announced through
 * OnApplyUserAge, sets off the start: the metadata goes out first and Init follows. Boot is a
 * separate step that asks for the banner and opens the way to rewarded requests, and it may come
 * before or after the service has started. The fake records its calls in order, and the tests
 * compare that list after running a few frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/ads/AdsPauseBehavior.h"
#include "packages/quillon/Runtime/QuillonManager.h"
#include "tests/game/ads/AdsTestSupport.h"

using adstest::AdsTest;
using adstest::FirstLoads;
using adstest::Join;
using adstest::Meta;
using engine::LogLevel;
using game::AdvertisementStatus;
using Velmora::Quillon::QuillonManager;

namespace {

// --- The start by age -----------------------------------------------------------------------------

struct AgeCase {
  const char* name;
  // The age already in the preferences when the controller is created, or nullopt when none is
  // known.
  std::optional<int> stored;
  std::vector<int> announced;        // ages the age screen announces after the controller's creation
  std::vector<bool> childBlocks;     // the metadata blocks sent, in order (child or not)
};
// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

class StartByAgeTest : public AdsTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(StartByAgeTest, MetadataSegmentStartAndFirstLoadsInOrder) {
  const AgeCase& c = GetParam();
  // Written before the controller exists, so the start needs no announcement.
  if (c.stored) prefs.SetInt("user_age", *c.stored);
  MakeController();
  Driver().RunFrames(3);
  if (!c.stored) {
    EXPECT_TRUE(ads.Calls().empty());  // nothing starts before an age is known
  }
  for (int age : c.announced) {
    QuillonManager::OnApplyUserAge.Raise(age);
    Driver().RunFrames(3);
  }

  std::vector<std::string> expected;
  // Each age sends a full start again. For {true, false} the list is child metadata, Init,
  // ValidateIntegration, the first loads, HideBanner, then non-child metadata, Init and
  // ValidateIntegration, with no second round of loads.
  for (std::size_t i = 0; i < c.childBlocks.size(); ++i) {
    expected = Join({expected, Meta(c.childBlocks[i]), {"Init", "ValidateIntegration"}});
    // The service's events are wired and the first ads asked for once, after its first start.
    if (i == 0) expected = Join({expected, FirstLoads(), {"HideBanner"}});
  }
  EXPECT_EQ(ads.Calls(), expected);
  EXPECT_EQ(ads.InitKeys(), std::vector<std::string>(c.childBlocks.size(), "fake-app-key"));
  // A second start must not add a second pause behavior, or each pause would reach the service
  // twice.
  EXPECT_EQ(Eng().FindComponents<game::AdsPauseBehavior>().size(), 1u);
  EXPECT_FALSE(controller_->IsBooted);

  // Each of the service's events reaches one handler, however often the service was started.
  ads.ClearCalls();
  // With nothing ready, a failed load makes the handler ask for another. Handlers wired once per
  // start would give two LoadInterstitial calls in the AnnouncedTwice case.
  ads.SetInterstitialReady(false);
  ads.Emit(platform::AdEvent::InterstitialLoadFailed);
  EXPECT_EQ(ads.Calls(), std::vector<std::string>{"LoadInterstitial"});
}

// The limit lies between 12, sent as a child, and 13, sent as not. A stored 0 counts as a known
// age, so it starts the service at once instead of waiting for an announcement.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartByAgeTest,
    ::testing::Values(AgeCase{"Stored5", 5, {}, {true}}, AgeCase{"Stored12", 12, {}, {true}},
                      AgeCase{"Stored13", 13, {}, {false}}, AgeCase{"StoredZeroIsAChild", 0, {}, {true}},
                      AgeCase{"NoneThenAnnounced", std::nullopt, {30}, {false}},
                      AgeCase{"AnnouncedTwice", std::nullopt, {8, 20}, {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Starts that cannot happen ----------------------------------------------------------------------

struct NoStartCase {
  const char* name;
  // False takes the ads service away before the controller is created.
  bool kit;
  // Two levels can be missing: nullopt here means no settings asset at all, while an asset may
  // exist and hold no key.
  std::optional<platform::AdSettingsAsset> settings;
  LogLevel level;
  const char* logged;
  // What the service is still asked to do although it never starts.
  std::vector<std::string> calls;
};
void PrintTo(const NoStartCase& c, std::ostream* os) { *os << c.name; }

class NoStartTest : public AdsTest, public ::testing::WithParamInterface<NoStartCase> {};

TEST_P(NoStartTest, LoggedAndTheGameGoesOnWithoutAds) {
  const NoStartCase& c = GetParam();
  if (!c.kit) platform::PlatformKits::SetAds(nullptr);
  ads.Settings().settings = c.settings;
  MakeController();
  // Both triggers are given, the age and the boot, so a missing start can only come from the
  // service or its settings.
  QuillonManager::OnApplyUserAge.Raise(25);
  controller_->Boot().Forget();
  Driver().RunFrames(3);
  EXPECT_TRUE(log_.Contains(c.level, c.logged)) << log_.Dump();
  EXPECT_EQ(ads.Calls(), c.calls);

  // A request must still be answered, and at once, or whoever asked would wait for a video that
  // cannot come.
  std::vector<AdvertisementStatus> answers;
  RequestReward(&answers);
  EXPECT_EQ(answers, std::vector<AdvertisementStatus>{AdvertisementStatus::NotLoaded});
  EXPECT_FALSE(controller_->IsRewardProcess);
}

// EmptyKey gets furthest: the metadata and ValidateIntegration go out but Init does not, and the
// log entry is a warning where the other cases log an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoStartTest,
    ::testing::Values(
        NoStartCase{"NoService", false, platform::AdSettingsAsset{"k"}, LogLevel::Error,
                    "no ad-mediation service is installed", {}},
        NoStartCase{"NoSettingsAsset", true, std::nullopt, LogLevel::Error,
                    "cannot read the ad-mediation settings (the fake has no settings asset)", {}},
        NoStartCase{"NoKeyEntry", true, platform::AdSettingsAsset{std::nullopt}, LogLevel::Error,
                    "the ad-mediation settings hold no application key", {}},
        NoStartCase{"EmptyKey", true, platform::AdSettingsAsset{""}, LogLevel::Warning,
                    "the service cannot start without an application key",
                    adstest::Join({adstest::Meta(false), {"ValidateIntegration"}})}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The banner -----------------------------------------------------------------------------------

// The calls from the first "Init" on.
std::vector<std::string> CallsFromInit(const platform::FakeAdMediation& ads) {
  const auto& calls = ads.Calls();
  // Without an "Init" in the list, find gives the end and the result is empty.
  auto it = std::find(calls.begin(), calls.end(), "Init");
  return std::vector<std::string>(it, calls.end());
}

TEST_F(AdsTest, BootBeforeTheServiceHasStartedShowsTheBannerOnceLoaded) {
  prefs.SetInt("user_age", 30);
  // Makes the fake take five frames to start, so that Boot comes before the start is done; the
  // eight frames run below leave room for the loads.
  ads.Settings().initFrames = 5;
  MakeController();
  controller_->Boot().Forget();  // wanted at once; nothing is loaded yet
  Driver().RunFrames(8);
  // The banner is asked for twice: the first DisplayBanner comes ahead of the loads and has
  // nothing to show, and the second follows them.
  EXPECT_EQ(CallsFromInit(ads), Join({{"Init", "ValidateIntegration", "DisplayBanner"}, FirstLoads(), {"DisplayBanner"}}));
  EXPECT_TRUE(ads.BannerVisible());
}

TEST_F(AdsTest, ABannerLoadedBeforeBootStaysHiddenUntilBoot) {
  prefs.SetInt("user_age", 30);
  MakeController();
  Driver().RunFrames(4);
  EXPECT_TRUE(ads.BannerLoaded());
  EXPECT_FALSE(ads.BannerVisible());
  controller_->Boot().Forget();
  // Boot shows a loaded banner within the call itself, with no frame in between.
  EXPECT_TRUE(ads.BannerVisible());
}

TEST_F(AdsTest, NoAdsHidesTheBannerFromTheNextBannerUpdateOn) {
  StartBooted();
  ASSERT_TRUE(ads.BannerVisible());
  controller_->SetNoAds();
  // SetNoAds leaves the banner on screen. The next ShowBanner hides it, and a later BannerLoaded
  // event does not bring it back.
  EXPECT_TRUE(ads.BannerVisible());
  controller_->ShowBanner();
  EXPECT_FALSE(ads.BannerVisible());
  ads.Emit(platform::AdEvent::BannerLoaded);
  EXPECT_FALSE(ads.BannerVisible());
}

TEST_F(AdsTest, PauseAndResumeReachTheService) {
  StartBooted();
  ads.ClearCalls();
  Eng().SetApplicationPause(true);
  Eng().SetApplicationPause(false);
  EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"Pause true", "Pause false"}));
}

TEST_F(AdsTest, BootStaysUnbootedAndHearsRequestsFromTheNextFrame) {
  prefs.SetInt("user_age", 30);
  MakeController();
  Driver().RunFrames(3);
  std::vector<AdvertisementStatus> answers;
  RequestReward(&answers);
  controller_->Boot().Forget();
  RequestReward(&answers);
  // Neither request is answered, not even with NotLoaded: one came before Boot and the other in
  // the same frame as it. The third, a frame later, is the only one to reach the service.
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(ads.Count("ShowRewardedVideo"), 0);
  Driver().RunFrame();
  RequestReward(&answers);
  EXPECT_EQ(ads.Count("ShowRewardedVideo"), 1);
  EXPECT_FALSE(controller_->IsBooted);
}

}  // namespace
