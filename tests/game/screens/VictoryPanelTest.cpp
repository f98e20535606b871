// The victory panel: its opening (Next held back, title, coins, win sound, interstitial allowance),
// the rate-us rule, Next and Replay with their guard, and the bonus answers.
#include "game/screens/VictoryPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/screens/LevelPanelsFixture.h"

namespace {

using game::AdvertisementStatus;
using paneltest::kFadeFrames;
using paneltest::kRewardAnswers;
using paneltest::RewardAnswer;

constexpr int kNextFadeFrames = 50;  // VictoryPanel::kNextFadeSeconds at 20 ms frames

class VictoryPanelTest : public paneltest::LevelPanelsFixture {
 protected:
  // Level 1 won: the controller hands the panel its data and opens it.
  void Win() {
    Live()->OnLevelCompleted.Raise();
    ASSERT_TRUE(victory_->Owner().ActiveSelf());
  }
  float NextAlpha() { return victory_->_nextLevel->Owner().GetComponent<engine::ui::Image>()->GetColor().a; }
  float NextLabelAlpha() { return nextLabel_->GetColor().a; }
  void SetUp() override {
    LevelPanelsFixture::SetUp();
    nextLabel_ = Label(&victory_->_nextLevel->Owner(), "NextLabel");
  }
  engine::ui::TextLabel* nextLabel_ = nullptr;
  bool PromptShown() { return prompt_->Owner().ActiveSelf(); }
};

TEST_F(VictoryPanelTest, TheOpeningHoldsNextBackUntilItHasFadedIn) {
  // Two completions and a skip already recorded: the title counts them, not the win being shown.
  SetCounters(2, 2, 1);
  OpenTheGame();
  EXPECT_EQ(title_->Text(), "Level 4");
  victory_->SetData(1, 25, 1);
  victory_->Open().Forget();

  EXPECT_EQ(victory_->_leveltext->Text(), "Level 4");
  EXPECT_EQ(victory_->_coinsAddedText->Text(), "25<sprite name=\"Lap\">");
  EXPECT_EQ(stitial_, std::vector<bool>{true});
  EXPECT_EQ(sounds_, std::vector<game::SoundType>{game::SoundType::Win});
  EXPECT_TRUE(victory_->_getBonus->Interactable());
  EXPECT_FALSE(victory_->_nextLevel->Interactable());
  EXPECT_FLOAT_EQ(NextAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(NextLabelAlpha(), 0.0f);  // the art holds no text: the label hides with it

  RunUntilOpen(*victory_);
  const std::int64_t opened = Frame();
  ClickAt(kNext);  // not yet
  EXPECT_EQ(Record().LevelsStatus->TryGet(1)->CompletedCount, 0);
  ASSERT_TRUE(Driver().RunUntil([&] { return victory_->_nextLevel->Interactable(); }, 2 * kNextFadeFrames));
  EXPECT_NEAR(static_cast<double>(Frame() - opened), kNextFadeFrames, 2.0);
  EXPECT_FLOAT_EQ(NextAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(NextLabelAlpha(), 1.0f);
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(credits_, std::vector<int>{});
}

// The prompt opens when the recorded completions (the win shown not yet among them) are a positive
// multiple of 20 and the game is not rated.
TEST_F(VictoryPanelTest, TheRateUsPromptOpensOnEveryTwentiethRecordedCompletionUntilRated) {
  const struct {
    int completed;
    bool rated;
    bool prompt;
  } cases[] = {{0, false, false},  {19, false, false}, {20, false, true}, {21, false, false}, {40, false, true},
               {0, true, false},   {19, true, false},  {20, true, false}, {21, true, false},  {40, true, false}};
  OpenTheGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.completed << (c.rated ? " rated" : " not rated"));
    SetCounters(3, c.completed, 0);
    Record().IsRated = c.rated;
    victory_->SetData(1, 20, 1);
    victory_->Open().Forget();
    // Over the panel once it has faded in, before Next shows.
    RunUntilOpen(*victory_);
    Driver().RunFrame();
    EXPECT_EQ(PromptShown(), c.prompt);
    victory_->Close().Forget();
    prompt_->Close().Forget();
    RunUntilClosed(*victory_);
    RunUntilClosed(*prompt_);
  }
}

TEST_F(VictoryPanelTest, NextRecordsTheWinOnceAndMovesOnOnce) {
  OpenTheGame();
  Win();
  ASSERT_TRUE(Driver().RunUntil([&] { return victory_->_nextLevel->Interactable(); }, kFadeFrames + 2 * kNextFadeFrames));
  ClickAt(kNext);
  ClickAt(kNext);
  ClickAt(kVictoryReplay);  // after Next: nothing
  EXPECT_EQ(Record().LevelsStatus->TryGet(1)->CompletedCount, 1);
  EXPECT_EQ(Record().CurrentLevel, 2);
  EXPECT_EQ(LiveNumber(), 2);
  EXPECT_EQ(LevelsPlayed(), 2);
  EXPECT_EQ(title_->Text(), "Level 2");
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "Click btn"), 1);
  EXPECT_EQ(stitial_, (std::vector<bool>{true, false}));
  RunUntilClosed(*victory_);
  EXPECT_EQ(LevelsPlayed(), 2);
}

// Replay works already during the opening's fades and leaves the win unrecorded; the opening it
// overtook stops there (no prompt over the rebuilt level, no Next fading in on a closed panel).
TEST_F(VictoryPanelTest, ReplayLeavesTheWinUnrecordedAndEndsTheOpening) {
  SetCounters(3, 20, 0);  // the prompt would be due
  OpenTheGame();
  const std::string record = RecordText();
  game::LevelData* won = Live();
  Win();
  Driver().RunFrames(5);
  ClickAt(kVictoryReplay);
  ClickAt(kVictoryReplay);
  EXPECT_EQ(LevelsPlayed(), 2);
  EXPECT_NE(Live(), won);
  EXPECT_EQ(LiveNumber(), 1);
  EXPECT_EQ(title_->Text(), "Level 21");
  EXPECT_EQ(RecordText(), record);
  RunUntilClosed(*victory_);
  Driver().RunFrames(2 * kNextFadeFrames);
  EXPECT_FALSE(PromptShown());
  EXPECT_FALSE(victory_->_nextLevel->Interactable());
  EXPECT_EQ(RecordText(), record);

  // The panel opens afresh for the rebuilt level (rated now, so no prompt lies over it).
  Record().IsRated = true;
  Win();
  RunUntilOpen(*victory_);
  ClickAt(kVictoryReplay);
  EXPECT_EQ(LevelsPlayed(), 3);
}

TEST_F(VictoryPanelTest, ACompletedBonusVideoDoublesTheCoinsOnce) {
  OpenTheGame();
  victory_->SetData(1, 25, 1);
  victory_->Open().Forget();
  RunUntilOpen(*victory_);
  for (const RewardAnswer& c : kRewardAnswers) {
    SCOPED_TRACE(game::AdvertisementStatusName(c.status));
    ClickAt(kBonus);
    EXPECT_EQ(tags_.back(), "x2");
    Answer(c.status);
    EXPECT_EQ(victory_->_coinsAddedText->Text(), c.granted ? "50<sprite name=\"Lap\">" : "25<sprite name=\"Lap\">");
    EXPECT_EQ(credits_, c.granted ? std::vector<int>{25} : std::vector<int>{});
    EXPECT_EQ(victory_->_getBonus->Interactable(), !c.granted);
  }
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "No reward or skipped"), 2);
  ClickAt(kBonus);  // taken: no more requests
  EXPECT_EQ(tags_.size(), 3u);
}

// Two quick presses ask twice; an answer that comes after the panel has closed still credits.
TEST_F(VictoryPanelTest, ABonusAnswerAfterThePanelClosedStillCredits) {
  OpenTheGame();
  victory_->SetData(1, 25, 1);
  victory_->Open().Forget();
  RunUntilOpen(*victory_);
  ClickAt(kBonus);
  ClickAt(kBonus);
  EXPECT_EQ(tags_, (std::vector<std::string>{"x2", "x2"}));
  ClickAt(kVictoryReplay);
  RunUntilClosed(*victory_);
  Answer(AdvertisementStatus::Completed);
  EXPECT_EQ(credits_, std::vector<int>{25});
  EXPECT_EQ(victory_->_coinsAddedText->Text(), "50<sprite name=\"Lap\">");
}

}  // namespace
