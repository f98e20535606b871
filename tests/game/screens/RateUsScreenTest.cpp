/*
 * Checks when the rating prompt is due and what its two buttons do. Pressing rate opens the store
 * address and writes IsRated to the save; pressing return closes the panel. The startup fixture
 * supplies the save controller and the prefs whose writes are counted, and a logging opener stands
 * in for the browser. Tests that expect the rating to be stored call LoadSave before opening the
 * panel, because without a loaded record there is nothing to mark.
 */
#include "game/screens/RateUsScreen.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "game/boot/StartupFixture.h"
#include "platform/url/LoggedUrlOpener.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

constexpr const char* kRateUrl = "https://example.com/inkguard/rate";

class RateUsScreenTest : public startuptest::StartupFixture {
 protected:
  RateUsScreenTest() {
    platform::PlatformKits::SetUrls(&urls_);
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    screen_ = testsupport::MakePanel<RateUsScreen>(Eng(), canvas, "RateUs", UIState::RateUs);
    screen_->_return = testsupport::MakeButton(Eng(), &screen_->Owner(), "RateUsReturn", 200, 200);
    screen_->_rate = testsupport::MakeButton(Eng(), &screen_->Owner(), "Rate", 540, 600);
    // Both addresses are set and differ, so the tests can tell which one was opened.
    screen_->_rateUrlAndroid = kRateUrl;
    screen_->_rateUrlIos = "https://example.com/inkguard/rate-ios";
  }

  void Open() {
    screen_->Open();
    Driver().RunFrames(kFadeFrames + 1);
  }
  // A running total of string writes to the prefs, so tests compare it with the value taken just
  // before a press.
  int SavedWrites() { return prefs.stringWrites; }

  platform::LoggedUrlOpener urls_;
  RateUsScreen* screen_ = nullptr;
};

TEST_F(RateUsScreenTest, PromptIsDueOnPositiveMultiplesOfTwentyUntilRated) {
  struct Case {
    int completed;
    bool rated;
    bool due;
  };
  // 0 is a multiple of twenty too, yet no prompt is due before anything is completed.
  const Case cases[] = {{0, false, false},  {19, false, false}, {20, false, true},  {21, false, false},
                        {40, false, true},  {0, true, false},   {19, true, false},  {20, true, false},
                        {21, true, false},  {40, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.completed << (c.rated ? " rated" : " not rated"));
    EXPECT_EQ(RateUsScreen::IsDue(c.completed, c.rated), c.due);
    SaveData data;
    data.LevelsStatus = LevelStatusMap{};
    // The overload taking a record must sum the first number over the levels and leave out the
    // second. For 20 the levels hold 10 and 10; adding the 3 would make 23 and the prompt would
    // not be due.
    data.LevelsStatus->Set(1, {c.completed / 2, 3});
    data.LevelsStatus->Set(2, {c.completed - c.completed / 2, 0});
    data.IsRated = c.rated;
    EXPECT_EQ(RateUsScreen::IsDue(data), c.due);
  }
}

TEST_F(RateUsScreenTest, RateOpensTheAndroidAddressAndSavesTheRatedRecord) {
  LoadSave();
  Open();
  const int writesBefore = SavedWrites();
  screen_->_rate->Press();
  EXPECT_EQ(urls_.Opened(), std::vector<std::string>{kRateUrl});
  EXPECT_TRUE(saveController_->SaveData.IsRated);
  EXPECT_EQ(SavedWrites(), writesBefore + 1);
  EXPECT_NE(prefs.GetString(SaveController::kSaveKey).find("\"IsRated\":true"), std::string::npos);
  EXPECT_TRUE(screen_->IsOpen);  // the player leaves with the return button

  // A second press opens and saves again; the record stays rated.
  screen_->_rate->Press();
  EXPECT_EQ(urls_.Opened().size(), 2u);
  EXPECT_EQ(SavedWrites(), writesBefore + 2);
}

TEST_F(RateUsScreenTest, OpenedTwiceItWiresItsButtonsOnce) {
  LoadSave();
  Open();
  // There is no Close in between, so a panel that wired its buttons on each Open without a check
  // would have two listeners here, and one press would open the address and save twice.
  screen_->Open();  // the victory panel opened it again while shown
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_EQ(screen_->_rate->OnClick().ListenerCount(), 1u);
  EXPECT_EQ(screen_->_return->OnClick().ListenerCount(), 1u);
  const int writesBefore = SavedWrites();
  screen_->_rate->Press();
  EXPECT_EQ(urls_.Opened().size(), 1u);
  EXPECT_EQ(SavedWrites(), writesBefore + 1);
}

TEST_F(RateUsScreenTest, ReturnClosesAndUnwiresAReopeningWiresAfresh) {
  LoadSave();
  Open();
  screen_->_return->Press();
  // Pressed while the panel is still fading out: the handlers go as soon as closing starts, not
  // when the fade ends.
  screen_->_return->Press();  // already unwired: no second closing
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_FALSE(screen_->IsOpen);
  EXPECT_FALSE(screen_->Owner().ActiveSelf());
  EXPECT_EQ(screen_->_rate->OnClick().ListenerCount(), 0u);
  EXPECT_EQ(screen_->_return->OnClick().ListenerCount(), 0u);

  // Unlike a list wired once for good, this panel drops its listeners on closing, so each
  // reopening has to add them again.
  Open();
  EXPECT_TRUE(screen_->IsOpen);
  screen_->_rate->Press();
  EXPECT_EQ(urls_.Opened().size(), 1u);
}

TEST_F(RateUsScreenTest, WithoutALoadedRecordTheRateIsNotRecordedAndNothingFails) {
  // No LoadSave here, so the address still opens, but the rating is only reported as not recorded
  // and nothing is written.
  Open();
  screen_->_rate->Press();
  EXPECT_EQ(urls_.Opened().size(), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the rating is not recorded")) << log_.Dump();
  EXPECT_EQ(SavedWrites(), 0);
}

}  // namespace
