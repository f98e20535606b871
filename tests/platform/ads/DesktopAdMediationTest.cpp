/*
 * Drives the simulated ad service through a headless engine and checks its events, its screens and
 * its settings. A test starts the service, asks for a load, runs frames until the answer is due,
 * then shows the ad and clicks its buttons through the UI. The fixture gathers the service's
 * events in one list, so the order of answers is checked along with their presence. Answers arrive
 * while frames run, which is why nearly every load is followed by a RunFrame. The later tests need
 * no engine: they read the key asset from a folder and the ad entries from flags and
 * platform.json.
 */
#include "platform/ads/DesktopAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformSettings.h"
#include "support/Golden.h"
#include "tests/support/RenderTest.h"
#include "tests/support/TempFolder.h"

using engine::LogLevel;
using platform::AdEvent;
using platform::AdsMode;
using platform::AdsSettings;
using platform::DesktopAdMediation;
using platform::SimulatedAdScreens;

namespace {

// With both delays at zero an answer is due in the next frame, so a single RunFrame after a
// request is enough.
AdsSettings Quick(AdsMode mode = AdsMode::On) {
  AdsSettings s;
  s.mode = mode;
  s.initDelayMs = 0;
  s.loadDelayMs = 0;
  return s;
}

class DesktopAdsTest : public testsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::ui::UiSystem::Of(Eng());
  }

  // Records the events of the service, in order.
  void Watch(DesktopAdMediation& ads) {
    // Only these nine events are recorded. A successful interstitial or rewarded load therefore
    // leaves no entry in events_, and tests ask IsInterstitialReady or IsRewardedVideoAvailable
    // instead. An event that is missing here cannot make an expected list fail.
    for (AdEvent event : {AdEvent::InitializationCompleted, AdEvent::RewardedVideoRewarded,
                          AdEvent::RewardedVideoShowFailed, AdEvent::RewardedVideoLoadFailed,
                          AdEvent::RewardedVideoClosed, AdEvent::InterstitialShowSucceeded,
                          AdEvent::InterstitialClosed, AdEvent::InterstitialLoadFailed, AdEvent::BannerLoaded})
      ads.On(event).Add(engine::BindCallable<void()>(this, static_cast<unsigned>(event),
                                                     [this, event] { events_.emplace_back(platform::AdEventName(event)); }));
  }

  // Starts the service and lets it report.
  void Start(DesktopAdMediation& ads) {
    // Listening starts before Init, so that InitializationCompleted cannot be missed.
    Watch(ads);
    ads.Init("a-key");
    Driver().RunFrame();
  }

  // A mouse click in the middle of the named object, through the UI's hit-testing.
  void ClickObject(const char* name) {
    engine::GameObject* object = Eng().FindObject(name);
    // A failed ASSERT leaves only this helper. The calling test carries on and fails at its own
    // later checks.
    ASSERT_NE(object, nullptr) << name;
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 screen = rect->RootCanvas()->CanvasToScreen(rect->CanvasRect().Center());
    auto& ui = engine::ui::UiSystem::Of(Eng());
    // Press and release land on the same point, so both go to whatever is topmost there.
    ui.PointerDown(screen);
    ui.PointerUp(screen);
  }

  // The fixture is built anew for each test, so the list starts empty.
  std::vector<std::string> events_;
};

// Loading and displaying are separate conditions. Hidden before its load is answered, the banner
// still reports BannerLoaded but stays out of sight until DisplayBanner. The last HideBanner takes
// effect at once, without a frame.
TEST_F(DesktopAdsTest, TheBannerStripShowsOnceLoadedAndDisplayed) {
  DesktopAdMediation ads(Quick());
  Start(ads);
  ads.LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom, "");
  ads.HideBanner();
  Driver().RunFrame();
  EXPECT_FALSE(ads.Screens().BannerVisible());
  ads.DisplayBanner();
  Driver().RunFrame();
  EXPECT_TRUE(ads.Screens().BannerVisible());
  EXPECT_EQ(events_, (std::vector<std::string>{"InitializationCompleted", "BannerLoaded"}));
  EXPECT_TRUE(testsupport::MatchesGolden(*device_, "ads_banner"));
  ads.HideBanner();
  EXPECT_FALSE(ads.Screens().BannerVisible());
}

// Showing uses up the loaded ad, so IsInterstitialReady turns false while the ad is still on
// screen. The click on the close button hides it without another frame.
TEST_F(DesktopAdsTest, TheInterstitialCoversTheScreenUntilItsCloseButton) {
  DesktopAdMediation ads(Quick());
  Start(ads);
  ads.LoadInterstitial();
  Driver().RunFrame();
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  Driver().RunFrame();
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_TRUE(ads.Screens().InterstitialVisible());
  EXPECT_TRUE(testsupport::MatchesGolden(*device_, "ads_interstitial"));
  ClickObject(SimulatedAdScreens::kInterstitialClose);
  EXPECT_FALSE(ads.Screens().InterstitialVisible());
  EXPECT_EQ(events_, (std::vector<std::string>{"InitializationCompleted", "InterstitialShowSucceeded", "InterstitialClosed"}));
}

// The two ways out differ in their events: the reward button gives RewardedVideoRewarded and then
// RewardedVideoClosed, the close button only RewardedVideoClosed. That makes three entries after
// initialization. Either button needs a video that is showing, so the second round relies on the
// automatic reload, which takes one frame here.
TEST_F(DesktopAdsTest, TheRewardedVideoRewardsOrClosesAndLoadsAgain) {
  DesktopAdMediation ads(Quick());
  Start(ads);
  ads.LoadRewardedVideo();
  Driver().RunFrame();
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());
  ads.ShowRewardedVideo();
  Driver().RunFrame();
  EXPECT_TRUE(ads.Screens().RewardedVisible());
  EXPECT_TRUE(testsupport::MatchesGolden(*device_, "ads_rewarded"));
  ClickObject(SimulatedAdScreens::kRewardedGetReward);
  EXPECT_FALSE(ads.Screens().RewardedVisible());
  Driver().RunFrame();
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());  // loaded again by itself

  ads.ShowRewardedVideo();
  Driver().RunFrame();
  ClickObject(SimulatedAdScreens::kRewardedClose);
  EXPECT_EQ(events_, (std::vector<std::string>{"InitializationCompleted", "RewardedVideoRewarded", "RewardedVideoClosed",
                                               "RewardedVideoClosed"}));
}

// The point (20, 20) lies near a corner, away from the button. The null after closing shows that
// nothing else is there to hit, so the earlier hit was the ad's own.
TEST_F(DesktopAdsTest, AFullScreenAdTakesThePointerFromWhatLiesBeneath) {
  DesktopAdMediation ads(Quick());
  Start(ads);
  ads.LoadInterstitial();
  Driver().RunFrame();
  ads.ShowInterstitial();
  auto& ui = engine::ui::UiSystem::Of(Eng());
  EXPECT_NE(ui.Raycast({20.0f, 20.0f}), nullptr);
  ClickObject(SimulatedAdScreens::kInterstitialClose);
  EXPECT_EQ(ui.Raycast({20.0f, 20.0f}), nullptr);
}

// --- How it answers, by setting ------------------------------------------------------------------

struct ModeCase {
  const char* name;
  AdsMode mode;
  std::vector<std::string> events;
  bool interstitialReady;
  bool rewardedAvailable;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages.
// Without it the struct would be dumped as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ModeTest : public DesktopAdsTest, public ::testing::WithParamInterface<ModeCase> {};

// The same calls run in each mode. Off answers neither Init nor the loads, yet a show still
// reports RewardedVideoShowFailed. Fail completes initialization and then refuses the loads. In On
// the video is still open at the end, so showing it adds no entry to the list.
TEST_P(ModeTest, LoadsAnswerAsSet) {
  const ModeCase& c = GetParam();
  DesktopAdMediation ads(Quick(c.mode));
  Start(ads);
  ads.LoadInterstitial();
  ads.LoadRewardedVideo();
  ads.LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom, "");
  Driver().RunFrame();
  EXPECT_EQ(ads.IsInterstitialReady(), c.interstitialReady);
  EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.rewardedAvailable);
  ads.ShowRewardedVideo();
  Driver().RunFrame();
  EXPECT_EQ(ads.Screens().RewardedVisible(), c.rewardedAvailable);
  EXPECT_EQ(events_, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeTest,
    ::testing::Values(ModeCase{"On", AdsMode::On, {"InitializationCompleted", "BannerLoaded"}, true, true},
                      ModeCase{"Off", AdsMode::Off, {"RewardedVideoShowFailed"}, false, false},
                      ModeCase{"Fail", AdsMode::Fail,
                               {"InitializationCompleted", "InterstitialLoadFailed", "RewardedVideoLoadFailed",
                                "RewardedVideoShowFailed"},
                               false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAdsTest, AnswersComeAfterTheirDelaysInRealTime) {
  AdsSettings s = Quick();
  s.initDelayMs = 100;
  s.loadDelayMs = 200;
  DesktopAdMediation ads(s);
  // Start is not used here because it runs a frame of its own, which would upset the count below.
  Watch(ads);
  ads.Init("a-key");
  Eng().GetTime().SetTimeScale(0.0);  // real time: the answers come while the game stands still
  // A frame of the test driver lasts 20 ms. Four frames make 80 ms, short of the 100 ms delay, and
  // the fifth reaches it. In the same way the load needs 200 / 20 = 10 frames, counted from the
  // LoadInterstitial call and not from Init.
  Driver().RunFrames(4);
  EXPECT_FALSE(ads.Started());
  Driver().RunFrame();
  ASSERT_TRUE(ads.Started());
  ads.LoadInterstitial();
  Driver().RunFrames(9);
  EXPECT_FALSE(ads.IsInterstitialReady());
  Driver().RunFrame();
  EXPECT_TRUE(ads.IsInterstitialReady());
}

// --- The settings asset ---------------------------------------------------------------------------

struct AssetCase {
  const char* name;
  const char* text;  // null: no file
  bool readable;
  const char* key;   // null: no key entry
  // A piece of the expected message, looked for only when the asset is not readable.
  const char* why;
};
void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.name; }

class SettingsAssetTest : public ::testing::TestWithParam<AssetCase> {};

TEST_P(SettingsAssetTest, ReadsTheKeyOrSaysWhyNot) {
  const AssetCase& c = GetParam();
  testsupport::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "settings");
  if (c.text != nullptr) testsupport::WriteFile(folder.Path() / DesktopAdMediation::kSettingsAsset, c.text);
  DesktopAdMediation ads({}, folder.Path().string());
  std::string why;
  const auto asset = ads.ReadSettingsAsset(why);
  ASSERT_EQ(asset.has_value(), c.readable) << why;
  if (c.readable) {
    EXPECT_EQ(asset->androidAppKey.value_or("<none>"), c.key != nullptr ? c.key : "<none>");
  } else {
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_NE(why.find("ad-mediation.json"), std::string::npos) << why;
    EXPECT_EQ(why.find("secret"), std::string::npos) << why;  // the key is never in a message
  }
}

// The texts that must fail carry a "secret-" value where they can, so a message that quoted the
// file would be caught. NotJson lacks its closing brace. NoKeyEntry has a key for the other system
// only, which is readable but gives no Android key.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsAssetTest,
    ::testing::Values(AssetCase{"Key", R"({"androidAppKey": "secret-1"})", true, "secret-1", ""},
                      AssetCase{"EmptyKey", R"({"androidAppKey": ""})", true, "", ""},
                      AssetCase{"NoKeyEntry", R"({"iosAppKey": "secret-2"})", true, nullptr, ""},
                      AssetCase{"NullKey", R"({"androidAppKey": null})", true, nullptr, ""},
                      AssetCase{"NoFile", nullptr, false, nullptr, "file not found"},
                      AssetCase{"NotJson", R"({"androidAppKey": "secret-3")", false, nullptr, "line"},
                      AssetCase{"NotAnObject", R"(["secret-4"])", false, nullptr, "expected a JSON object"},
                      AssetCase{"KeyNotAString", R"({"androidAppKey": 12})", false, nullptr,
                                "androidAppKey: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a folder argument the service reads from its default place, so this test depends on the
// real asset and not on a temporary one. It checks that a key is present and never prints it.
TEST(DesktopAdsSettingsTest, TheShippedAssetHoldsAKey) {
  DesktopAdMediation ads;
  std::string why;
  const auto asset = ads.ReadSettingsAsset(why);
  ASSERT_TRUE(asset.has_value()) << why;
  ASSERT_TRUE(asset->androidAppKey.has_value());
  EXPECT_FALSE(asset->androidAppKey->empty());
}

// Mode names are accepted in capitals, as FAIL shows. The refused "maybe" and "soon" leave Fail
// and 7 in place. The file is then loaded into the same object and replaces what the flags had
// set, and its zero delay is a valid value.
TEST(DesktopAdsSettingsTest, FlagsAndFileEntries) {
  engine::LogCapture log;
  platform::PlatformSettings s;
  EXPECT_EQ(s.ads.mode, AdsMode::On);
  const auto rest = platform::ApplyPlatformFlags({"--ads=FAIL", "--ads-init-ms=5", "--ads-load-ms=7", "--ads=maybe",
                                                  "--ads-load-ms=soon"},
                                                 s);
  EXPECT_TRUE(rest.empty());
  EXPECT_EQ(s.ads.mode, AdsMode::Fail);
  EXPECT_EQ(s.ads.initDelayMs, 5);
  EXPECT_EQ(s.ads.loadDelayMs, 7);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Flag --ads=maybe: expected on, off or fail"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Flag --ads-load-ms=soon: expected milliseconds"));

  testsupport::TempFolder folder;
  testsupport::WriteFile(folder.Path() / platform::kPlatformSettingsFileName, R"({"ads": "off", "ads-init-ms": 0})");
  EXPECT_TRUE(platform::LoadPlatformSettingsFile(folder.Path().string(), s));
  EXPECT_EQ(s.ads.mode, AdsMode::Off);
  EXPECT_EQ(s.ads.initDelayMs, 0);
}

}  // namespace
