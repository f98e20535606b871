/*
 * Checks the daily gift button against a saved record, a wallet and a clock that the tests move by
 * hand. A click raises OnShowReward with a callback, which the fixture keeps until the test
 * answers it with a status. A Completed answer pays through the wallet, then counts the gift in
 * the record, saves and refreshes the labels. The record must be loaded before the button is made,
 * because its first frame reads the progress, the count and the day from it.
 */
#include "game/screens/DailyReward.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "game/ads/AdsController.h"
#include "game/boot/StartupFixture.h"
#include "game/wallet/CoinsController.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace game;

namespace {

constexpr const char* kCoin = " <sprite name=\"Lap\">";

class DailyRewardTest : public startuptest::StartupFixture {
 protected:
  DailyRewardTest() {
    canvas_ = testsupport::MakeCanvas(Eng());
    // Takes the place of the ads: requests are stored instead of answered, so a test decides when
    // a video ends, with what status, and how many are pending at once.
    AdsController::OnShowReward.Add(BindCallable<void(std::string, AdsController::RewardCallback)>(
        this, 1, [this](std::string tag, AdsController::RewardCallback answer) {
          tags_.push_back(tag);
          answers_.push_back(std::move(answer));
        }));
  }

  // The record loaded and the wallet booted, as the start-up leaves them.
  void Boot(bool withWallet = true) {
    LoadSave();
    // Without the wallet the record is still loaded, but a gift has nobody to pay it.
    if (!withWallet) return;
    Eng().CreateObject("Wallet")->AddComponent<CoinsController>()->Boot().Forget();
    Driver().RunFrame();
  }
  // A gift button as a start of the scene makes it: it refreshes in its first frame.
  DailyReward* MakeReward() {
    GameObject* o = testsupport::MakeRect(Eng(), canvas_, "DailyReward", 540, 960, 560, 300);
    // The object stays inactive while its fields are filled in, so the component does not start
    // with unset labels or button. Activating it and running a frame then triggers the first
    // refresh.
    o->SetActive(false);
    reward_ = o->AddComponent<DailyReward>();
    reward_->_rewardBtn = testsupport::MakeButton(Eng(), o, "Gift", 280, 200, 560, 160);
    reward_->_rewardText = testsupport::MakeRect(Eng(), o, "Amount", 280, 200, 300, 80)->AddComponent<ui::TextLabel>();
    reward_->_countText = testsupport::MakeRect(Eng(), o, "Count", 280, 60, 300, 80)->AddComponent<ui::TextLabel>();
    o->SetActive(true);
    Driver().RunFrame();
    return reward_;
  }
  // Clicks the button and answers its video.
  void Watch(AdvertisementStatus status) {
    reward_->_rewardBtn->Press();
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_FALSE(answers_.empty());
    // The callback is copied out because pop_back destroys the stored one before it is called.
    auto answer = answers_.back();
    answers_.pop_back();
    answer(status);
  }
  void CompleteLevels(int count) {
    // Levels count from 1 and are never removed, so a later call with a larger count only extends
    // the progress.
    for (int level = 1; level <= count; ++level) Record().LevelsStatus->Set(level, {1, 0});
  }

  SaveData& Record() { return saveController_->SaveData; }
  std::string Amount() { return reward_->_rewardText->Text(); }
  std::string Count() { return reward_->_countText->Text(); }
  bool Shown() { return reward_->Owner().ActiveSelf(); }
  // This is the text last written to the preferences. It can differ from the live Record() until
  // something saves.
  std::string Stored() { return prefs.GetString(SaveController::kSaveKey); }
  DateTime Today() { return DateTime::Today(*clock_); }

  GameObject* canvas_ = nullptr;
  DailyReward* reward_ = nullptr;
  std::vector<std::string> tags_;
  std::vector<AdsController::RewardCallback> answers_;
};

TEST_F(DailyRewardTest, AFreshRecordShowsTheAmountOfItsProgressAndNoGiftTaken) {
  struct Case {
    int completed;
    const char* amount;
  };
  // The amounts fit 80 plus 20 for every nine completed levels: 8 still gives 80, 9 gives 100 and
  // 18 gives 120. The cases must rise, since progress adds up from one to the next.
  const Case cases[] = {{0, "80"}, {8, "80"}, {9, "100"}, {18, "120"}};
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    CompleteLevels(c.completed);
    MakeReward();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Amount(), c.amount + std::string(kCoin));
    EXPECT_EQ(reward_->CurrentCost, std::stoi(c.amount));
    EXPECT_EQ(Count(), "0/5");
  }
}

TEST_F(DailyRewardTest, FiveGiftsADayThenTheButtonHidesUntilTheNextDay) {
  Boot();
  MakeReward();
  for (int gift = 1; gift <= DailyReward::kRewardsPerDay; ++gift) {
    SCOPED_TRACE(gift);
    // Taken before the video so that the check below counts only this gift's writes.
    const int writes = prefs.stringWrites;
    Watch(AdvertisementStatus::Completed);
    EXPECT_EQ(tags_.back(), "reww");
    EXPECT_EQ(Record().CurrentMoney, 80 * gift);
    EXPECT_EQ(Record().DailyCount, gift);
    EXPECT_EQ(Record().DailyRewardDate, Today());
    EXPECT_EQ(prefs.stringWrites, writes + 2);  // the wallet's save, then the gift's
    // The trailing comma ends the number, so a count of 1 cannot match a longer number such as 10.
    EXPECT_NE(Stored().find("\"DailyCount\":" + std::to_string(gift) + ","), std::string::npos);
    EXPECT_EQ(Shown(), gift < DailyReward::kRewardsPerDay);
    if (gift < DailyReward::kRewardsPerDay) {
      EXPECT_EQ(Count(), std::to_string(gift) + "/5");
    }
  }
  EXPECT_EQ(log_.Count(LogLevel::Error, "No reward in daily"), 0);

  // A restart on the same day keeps it hidden.
  MakeReward();
  EXPECT_FALSE(Shown());

  // The next day shows it again from 0, in the live record only.
  clock_->Advance(std::chrono::hours(24));
  // Read before the refresh, to show that resetting the count for a new day writes nothing; the
  // stored text still says 5 while the live record says 0.
  const int writes = prefs.stringWrites;
  MakeReward();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Count(), "0/5");
  EXPECT_EQ(Record().DailyCount, 0);
  EXPECT_EQ(prefs.stringWrites, writes);
  EXPECT_NE(Stored().find("\"DailyCount\":5,"), std::string::npos);
}

TEST_F(DailyRewardTest, OnlyACompletedVideoPays) {
  struct Case {
    AdvertisementStatus answer;
    int money;
    int count;
    const char* count_label;
    int errors;
  };
  const Case cases[] = {{AdvertisementStatus::NotLoaded, 0, 0, "0/5", 1},
                        {AdvertisementStatus::Failed, 0, 0, "0/5", 1},
                        {AdvertisementStatus::Completed, 80, 1, "1/5", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdvertisementStatusName(c.answer)));
    log_.Clear();
    // Only the first case boots. Later ones reuse the controller and set the money and the count
    // back to 0 by hand.
    if (saveController_ == nullptr) Boot();
    Record().CurrentMoney = 0;
    Record().DailyCount = 0;
    MakeReward();
    const int writes = prefs.stringWrites;
    Watch(c.answer);
    EXPECT_EQ(Record().CurrentMoney, c.money);
    EXPECT_EQ(Record().DailyCount, c.count);
    EXPECT_EQ(Count(), c.count_label);
    EXPECT_EQ(log_.Count(LogLevel::Error, "No reward in daily"), c.errors) << log_.Dump();
    // Compares two truths, so it fails both when a completed video saves nothing and when a failed
    // one does save.
    EXPECT_EQ(prefs.stringWrites > writes, c.answer == AdvertisementStatus::Completed);
  }
}

TEST_F(DailyRewardTest, BeforeTheAdsListenAClickAsksNothing) {
  // Removes the listener that the fixture's constructor added, so the press reaches nobody.
  AdsController::OnShowReward.Clear();
  Boot();
  MakeReward();
  const int writes = prefs.stringWrites;
  reward_->_rewardBtn->Press();
  EXPECT_EQ(Record().DailyCount, 0);
  EXPECT_EQ(prefs.stringWrites, writes);
}

TEST_F(DailyRewardTest, EachCompletedVideoOfSeveralClicksPaysOnce) {
  Boot();
  MakeReward();
  reward_->_rewardBtn->Press();
  reward_->_rewardBtn->Press();  // the button stays live while a video runs
  ASSERT_EQ(answers_.size(), 2u);
  // Calls the answers in place, which holds only while no answer leads to a new click: a push into
  // answers_ would invalidate this loop.
  for (auto& answer : answers_) answer(AdvertisementStatus::Completed);
  EXPECT_EQ(Record().CurrentMoney, 160);
  EXPECT_EQ(Record().DailyCount, 2);
  EXPECT_EQ(Count(), "2/5");
}

TEST_F(DailyRewardTest, TheAmountPaidIsTheOneShownAtTheRefresh) {
  Boot();
  CompleteLevels(8);
  MakeReward();
  EXPECT_EQ(Amount(), std::string("80") + kCoin);
  CompleteLevels(9);  // a ninth level while the button shows
  Watch(AdvertisementStatus::Completed);
  // The first gift pays the 80 that was on show although nine levels are now complete. The refresh
  // after it raises the amount to 100, so the second gift brings the total to 180.
  EXPECT_EQ(Record().CurrentMoney, 80);
  EXPECT_EQ(Amount(), std::string("100") + kCoin);  // refreshed after the gift
  Watch(AdvertisementStatus::Completed);
  EXPECT_EQ(Record().CurrentMoney, 180);
}

TEST_F(DailyRewardTest, WithoutAWalletACompletedVideoRecordsNothing) {
  Boot(false);
  MakeReward();
  const int writes = prefs.stringWrites;
  Watch(AdvertisementStatus::Completed);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "no wallet is listening; the gift of 80 coins is neither paid nor counted"))
      << log_.Dump();
  EXPECT_EQ(Record().DailyCount, 0);
  // The day is left untouched as well as the count, so an unpaid gift uses up none of the day's
  // five.
  EXPECT_EQ(Record().DailyRewardDate, DateTime::MinValue());
  EXPECT_EQ(prefs.stringWrites, writes);
  EXPECT_EQ(Count(), "0/5");
}

// The stored day is today only on the same ticks as today's first moment.
TEST_F(DailyRewardTest, TheStoredDayIsTodayOnTheSameTicks) {
  struct Case {
    const char* stored;  // DailyRewardDate as the record's text holds it; the fixed now is 2024-03-15 12:30 +03:00
    bool today;
  };
  const Case cases[] = {
      {"2024-03-15T00:00:00+03:00", true},
      {"2024-03-15T00:00:00", true},  // unzoned, as an older writer left it
      {"2024-03-14T00:00:00+03:00", false},
      {"2024-03-16T00:00:00+03:00", false},  // the device's date was set back
      {"2024-03-15T00:00:00+01:00", false},  // another zone's midnight: a zone change is a new day
      {"2024-03-15T12:00:00+03:00", false},  // not a midnight at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A stored count of 5 makes the outcome visible: if the day matches, the button hides and
    // keeps 5; if not, the count returns to 0 and the button shows.
    prefs.SetString(SaveController::kSaveKey,
                    std::string(R"({"DailyCount":5,"LevelsStatus":{},"DailyRewardDate":")") + c.stored + "\"}");
    // The previous case's controller has to go before LoadSave, so that the new text is read into
    // a new record.
    SaveController::instance.Reset();
    if (saveController_ != nullptr) Eng().Destroy(&saveController_->Owner());
    saveController_ = nullptr;
    Driver().RunFrame();
    LoadSave();
    MakeReward();
    EXPECT_EQ(Shown(), !c.today);
    EXPECT_EQ(Record().DailyCount, c.today ? 5 : 0);
  }
}

TEST_F(DailyRewardTest, AGiftAfterMidnightWithoutARefreshStartsTheNewDay) {
  clock_->Set(MakeUtc(2024, 3, 15, 20, 59, 0));  // 23:59 local
  Boot();
  Record().DailyRewardDate = Today();
  Record().DailyCount = 3;
  MakeReward();
  EXPECT_EQ(Count(), "3/5");
  // Moves from 23:59 to 00:01 on the 16th without making a new button, so the change of day is
  // first met when the video pays. The count then becomes 1, not 4.
  clock_->Advance(std::chrono::minutes(2));
  Watch(AdvertisementStatus::Completed);
  EXPECT_EQ(Record().DailyCount, 1);
  EXPECT_EQ(Record().DailyRewardDate, Today());
  EXPECT_EQ(Today().Day(), 16);
  EXPECT_EQ(Count(), "1/5");
  EXPECT_EQ(Record().CurrentMoney, 80);
}

// In America/Santiago 2024-09-08 began at 01:00 (clocks went from 00:00 -04:00 to 01:00 -03:00).
TEST_F(DailyRewardTest, OnADayWithoutAMidnightTheStoredDayStillReadsAsToday) {
  clock_->SetZone("America/Santiago");
  clock_->Set(MakeUtc(2024, 9, 8, 16, 0, 0));  // 13:00 local
  Boot();
  MakeReward();
  Watch(AdvertisementStatus::Completed);
  // The day is stored as its first existing moment, 01:00 here, because that date has no 00:00.
  EXPECT_NE(Stored().find("\"DailyRewardDate\":\"2024-09-08T01:00:00-03:00\""), std::string::npos) << Stored();

  // The next launch that day reads the stored text back.
  auto read = SaveDataText::Read(Stored(), *clock_);
  // Must pass before the next line, which dereferences the parsed data.
  ASSERT_TRUE(read.data) << read.error;
  Record() = std::move(*read.data);
  clock_->Advance(std::chrono::hours(2));
  MakeReward();
  // A stored day that did not read back as the same moment would count as another day and show
  // 0/5.
  EXPECT_EQ(Count(), "1/5");
  EXPECT_EQ(Record().DailyCount, 1);
}

}  // namespace
