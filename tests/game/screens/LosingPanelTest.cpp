// The losing panel: its opening, Replay, the skip answers, and a skip granted after it closed.
#include "game/screens/LosingPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/screens/LevelPanelsFixture.h"

namespace {

using game::AdvertisementStatus;
using paneltest::kRewardAnswers;
using paneltest::RewardAnswer;

class LosingPanelTest : public paneltest::LevelPanelsFixture {
 protected:
  void Lose() {
    Live()->OnLevelFailed.Raise();
    ASSERT_TRUE(losing_->Owner().ActiveSelf());
  }
};

TEST_F(LosingPanelTest, ReplayRebuildsTheLevelAtOnceAndASecondPressDuringTheFadeDoesNothing) {
  SetCounters(2, 1, 1);
  OpenTheGame();
  const std::string record = RecordText();
  game::LevelData* lost = Live();
  Lose();
  EXPECT_EQ(losing_->_currentLevel, 1);
  EXPECT_EQ(losing_->_leveltext->Text(), "Level 3");  // as the bar showed it
  EXPECT_EQ(stitial_, std::vector<bool>{true});
  RunUntilOpen(*losing_);

  ClickAt(kLoseReplay);
  EXPECT_NE(Live(), lost);
  EXPECT_EQ(LiveNumber(), 1);
  EXPECT_EQ(LevelsPlayed(), 2);
  EXPECT_EQ(stitial_, (std::vector<bool>{true, false}));
  Driver().RunFrame();
  ClickAt(kLoseReplay);
  ClickAt(kLoseSkip);
  EXPECT_EQ(LevelsPlayed(), 2);
  EXPECT_TRUE(tags_.empty());
  RunUntilClosed(*losing_);
  EXPECT_EQ(RecordText(), record);
  EXPECT_EQ(title_->Text(), "Level 3");
}

TEST_F(LosingPanelTest, OnlyACompletedVideoSkipsTheLevelAndClosesThePanel) {
  OpenTheGame();
  Lose();
  RunUntilOpen(*losing_);
  for (const RewardAnswer& c : kRewardAnswers) {
    SCOPED_TRACE(game::AdvertisementStatusName(c.status));
    const std::string record = RecordText();
    ClickAt(kLoseSkip);
    EXPECT_EQ(tags_.back(), "f");
    Answer(c.status);
    Driver().RunFrame();
    if (!c.granted) {
      EXPECT_EQ(RecordText(), record);
      EXPECT_TRUE(losing_->IsOpen);
      EXPECT_EQ(LiveNumber(), 1);
      continue;
    }
    EXPECT_EQ(Record().LevelsStatus->TryGet(1)->SkipCount, 1);
    EXPECT_EQ(Record().CurrentLevel, 2);
    EXPECT_EQ(LiveNumber(), 2);
    EXPECT_EQ(stitial_, (std::vector<bool>{true, false}));
    RunUntilClosed(*losing_);
  }
}

// The skip video was asked for, the player replayed before it answered: the answer must not skip
// the level being played again (nor whatever level is live by then).
TEST_F(LosingPanelTest, ASkipGrantedAfterThePanelClosedSkipsNothing) {
  const struct {
    const char* name;
    bool loseAgain;  // the rebuilt level is lost too, and the panel is up again when the answer comes
  } cases[] = {{"replayed", false}, {"lost again", true}};
  OpenTheGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lose();
    RunUntilOpen(*losing_);
    ClickAt(kLoseSkip);
    ClickAt(kLoseReplay);
    RunUntilClosed(*losing_);
    if (c.loseAgain) {
      Lose();
      RunUntilOpen(*losing_);
    }
    const std::string record = RecordText();
    Answer(AdvertisementStatus::Completed);
    Driver().RunFrame();
    EXPECT_EQ(RecordText(), record);
    EXPECT_EQ(LiveNumber(), 1);
    EXPECT_EQ(losing_->IsOpen, c.loseAgain);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "a skip was granted after the panel closed"));
    if (c.loseAgain) {
      ClickAt(kLoseReplay);
      RunUntilClosed(*losing_);
    }
  }
}

}  // namespace
