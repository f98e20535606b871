// The in-game bar: its first opening starts play once, later openings (back from an overlay) change
// nothing, its buttons, the skip answers, and the other-apps list over it.
#include "game/screens/GamePanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/screens/LevelPanelsFixture.h"

namespace {

using game::AdvertisementStatus;
using game::UIState;
using paneltest::kFadeFrames;
using paneltest::kRewardAnswers;
using paneltest::RewardAnswer;

class GamePanelTest : public paneltest::LevelPanelsFixture {};

TEST_F(GamePanelTest, TheFirstOpeningStartsPlayOnce200MsInAndFadesInOverIt) {
  machine_->Boot().Forget();
  ASSERT_TRUE(Driver().RunUntil([&] { return loading_->IsOpen; }, 2 * kFadeFrames));
  game::UIStateMachine::OnOpenPanel.Raise(UIState::Game, false);
  // The loading screen closes first, then the bar's opening begins.
  ASSERT_TRUE(Driver().RunUntil([&] { return machine_->CurrentPanel.Get() == bar_; }, 2 * kFadeFrames));
  ASSERT_FALSE(loading_->Owner().ActiveSelf());
  EXPECT_FALSE(bar_->Owner().ActiveSelf());

  // 200 ms of game time, with the bar inactive (its buttons cannot be pressed before play).
  const std::int64_t asked = Frame();
  ASSERT_TRUE(Driver().RunUntil([&] { return Live() != nullptr; }, 20));
  EXPECT_EQ(Frame() - asked, game::GamePanel::kStartDelayMs / 20);
  EXPECT_EQ(LiveNumber(), 1);
  EXPECT_EQ(title_->Text(), "Level 1");
  EXPECT_FALSE(bar_->IsOpen);
  RunUntilOpen(*bar_);
  EXPECT_EQ(LevelsPlayed(), 1);
}

// Settings and shop lie over the bar; coming back is a plain request for the bar, which finds it
// open: the level runs on, nothing is saved, and each button still acts once per press.
TEST_F(GamePanelTest, BackFromAnOverlayChangesNothing) {
  const struct {
    const char* name;
    Place button;
    UIState state;
  } cases[] = {{"settings", kSettings, UIState::Setting}, {"shop", kShop, UIState::Shop}};
  OpenTheGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WiredPanel* overlay = c.state == UIState::Shop ? shop_ : settings_;
    game::LevelData* level = Live();
    const std::string record = RecordText();
    const int writes = prefs.stringWrites;

    ClickAt(c.button);
    RunUntilOpen(*overlay);
    EXPECT_EQ(machine_->CurrentPanel.Get(), overlay);
    EXPECT_EQ(machine_->_openedPanels, (std::vector<UIState>{UIState::Game, c.state}));

    game::UIStateMachine::OnOpenPanel.Raise(UIState::Game, false);  // the overlay's return
    RunUntilClosed(*overlay);
    Driver().RunFrames(kFadeFrames);
    EXPECT_EQ(machine_->CurrentPanel.Get(), bar_);
    EXPECT_EQ(machine_->_openedPanels, std::vector<UIState>{UIState::Game});
    EXPECT_TRUE(bar_->IsOpen);
    EXPECT_EQ(Live(), level);
    EXPECT_EQ(RecordText(), record);
    EXPECT_EQ(prefs.stringWrites, writes);
    EXPECT_EQ(LevelsPlayed(), 1);
  }

  // Wired once: one press of retry rebuilds the level once, at once.
  game::LevelData* before = Live();
  ClickAt(kRetry);
  EXPECT_EQ(LevelsPlayed(), 2);
  EXPECT_NE(Live(), before);
  EXPECT_EQ(LiveNumber(), 1);
}

// Each press asks for its own video; only a completed one skips the level.
TEST_F(GamePanelTest, OnlyACompletedVideoSkipsTheLevel) {
  OpenTheGame();
  for (const RewardAnswer& c : kRewardAnswers) {
    SCOPED_TRACE(game::AdvertisementStatusName(c.status));
    const std::string record = RecordText();
    ClickAt(kSkip);
    ClickAt(kSkip);
    ASSERT_EQ(tags_.size(), answers_.size());
    EXPECT_EQ(tags_.back(), "f");
    Answer(c.status);
    if (!c.granted) {
      Answer(c.status);
      EXPECT_EQ(RecordText(), record);
      EXPECT_EQ(LiveNumber(), 1);
      continue;
    }
    EXPECT_EQ(Record().LevelsStatus->TryGet(1)->SkipCount, 1);
    EXPECT_EQ(LiveNumber(), 2);
    EXPECT_EQ(Record().CurrentLevel, 2);
    EXPECT_EQ(title_->Text(), "Level 2");
  }
  EXPECT_EQ(tags_.size(), 6u);
}

// A skip granted after the level it was asked for has been replaced or decided would record a skip
// of a level no longer in play (a won level under its victory panel) and move on under the panel.
TEST_F(GamePanelTest, ALateSkipAnswerSkipsNothing) {
  const struct {
    const char* name;
    std::function<void()> meanwhile;
  } cases[] = {
      {"replayed", [this] { ClickAt(kRetry); }},
      {"won", [this] { Live()->OnLevelCompleted.Raise(); }},
      {"lost", [this] { Live()->OnLevelFailed.Raise(); }},
  };
  OpenTheGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller_->Replay();
    victory_->Owner().SetActive(false);
    losing_->Owner().SetActive(false);
    const std::string record = RecordText();
    ClickAt(kSkip);
    c.meanwhile();
    Answer(AdvertisementStatus::Completed);
    EXPECT_EQ(RecordText(), record);
    EXPECT_EQ(LiveNumber(), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "a skip was granted for a level no longer in play"));
  }
}

TEST_F(GamePanelTest, TheOtherAppsListOpensOverTheBarAndItsReturnClosesOnlyTheList) {
  OpenTheGame();
  ClickAt(kOurGames);
  RunUntilOpen(*list_);
  EXPECT_EQ(machine_->CurrentPanel.Get(), bar_);
  EXPECT_EQ(machine_->_openedPanels, std::vector<UIState>{UIState::Game});
  ClickAt(kListEntry);
  EXPECT_EQ(urls_.Opened(), std::vector<std::string>{"https://example.com/one"});
  ClickAt(kListReturn);
  RunUntilClosed(*list_);
  EXPECT_TRUE(bar_->IsOpen);
  EXPECT_TRUE(bar_->Owner().ActiveSelf());
  EXPECT_EQ(machine_->_openedPanels, std::vector<UIState>{UIState::Game});
}

// A plain request for another panel closes the bar; it unwires, and its next opening plays again.
TEST_F(GamePanelTest, AClosedBarStartsPlayAgainAtItsNextOpening) {
  OpenTheGame();
  game::UIStateMachine::OnOpenPanel.Raise(UIState::Setting, false);
  RunUntilClosed(*bar_);
  EXPECT_FALSE(bar_->IsOpen);
  bar_->_retry->Press();
  EXPECT_EQ(LevelsPlayed(), 1);
  game::UIStateMachine::OnOpenPanel.Raise(UIState::Game, false);
  RunUntilClosed(*settings_);
  RunUntilOpen(*bar_);
  EXPECT_EQ(LevelsPlayed(), 2);
  bar_->_retry->Press();
  EXPECT_EQ(LevelsPlayed(), 3);
}

}  // namespace
