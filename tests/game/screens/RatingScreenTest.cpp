/*
 * Checks three parts of the rating view: where the return button leads, how a row displays its
 * data, and how the marker moves between slots. Each test builds the parts it needs on the shared
 * canvas and calls them directly. No state machine exists here, so a panel request is only
 * recorded by a listener and does not switch panels. The marker tests add their own fixture with
 * three rows, since they depend on real parents and positions.
 */
#include "game/screens/RatingScreen.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "PanelTestSupport.h"
#include "game/screens/NextSphereShower.h"
#include "game/screens/RaitingElement.h"
#include "game/screens/UIStateMachine.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

class RatingScreenTest : public testsupport::EngineTest {
 protected:
  RatingScreenTest() { canvas_ = testsupport::MakeCanvas(Eng()); }
  GameObject* canvas_ = nullptr;
};

// The choice between End and Game rests on the end screen's own active flag, not on whether it is
// visible: under a hidden parent it still leads to End. With no end screen set, return leads to
// Game.
TEST_F(RatingScreenTest, ReturnLeadsToTheEndScreenWhileItsObjectIsActive) {
  GameObject* holder = testsupport::MakeFullScreen(Eng(), canvas_, "Holder");
  GameObject* end = testsupport::MakeFullScreen(Eng(), holder, "EndGame");
  auto* screen = testsupport::MakePanel<RatingScreen>(Eng(), canvas_, "Rating", UIState::Raiting);
  screen->_return = testsupport::MakeButton(Eng(), &screen->Owner(), "RatingReturn", 540, 200);
  screen->_endScreen = end;
  std::vector<std::pair<UIState, bool>> raised;
  UIStateMachine::OnOpenPanel.Add(
      Listener<void(UIState, bool)>(ListenerKey{}, [&](UIState s, bool additional) { raised.emplace_back(s, additional); }));
  screen->Open();
  Driver().RunFrames(kFadeFrames + 1);

  struct Case {
    const char* name;
    bool endActive;
    bool holderActive;
    UIState back;
  };
  const Case cases[] = {
      {"end screen shown", true, true, UIState::End},
      {"end screen hidden", false, true, UIState::Game},
      {"end screen active under a hidden parent", true, false, UIState::End},
      {"nothing active", false, false, UIState::Game},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holder->SetActive(c.holderActive);
    end->SetActive(c.endActive);
    raised.clear();
    // Nothing closes the panel after the request, so its button stays wired and can be pressed
    // again for the next case.
    screen->_return->Press();
    EXPECT_EQ(raised, (std::vector<std::pair<UIState, bool>>{{c.back, false}}));
  }
  screen->_endScreen = nullptr;
  raised.clear();
  screen->_return->Press();
  EXPECT_EQ(raised, (std::vector<std::pair<UIState, bool>>{{UIState::Game, false}}));

  screen->Close();
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_EQ(screen->_return->OnClick().ListenerCount(), 0u);
}

TEST_F(RatingScreenTest, ARowShowsItsDataOnTheRightBackground) {
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Row", 540, 960, 700, 130);
  auto* row = o->AddComponent<RaitingElement>();
  row->_image = testsupport::AddImage(o);
  row->_number = testsupport::MakeRect(Eng(), o, "Rank", 70, 65, 80, 80)->AddComponent<ui::TextLabel>();
  row->_name = testsupport::MakeRect(Eng(), o, "Name", 300, 65, 300, 100)->AddComponent<ui::TextLabel>();
  row->_score = testsupport::MakeRect(Eng(), o, "Score", 600, 65, 200, 100)->AddComponent<ui::TextLabel>();
  row->_spriteThis = "ui/row-this.svg";
  row->_spriteDefault = "ui/row-default.svg";
  EXPECT_FALSE(row->IsActive);

  // Built without arguments and then filled in, this data gets the default background, while the
  // name-and-score constructor gives rank 999 and the "this" background. Record and Rank are both
  // too large for 32 bits, so a narrowing on the way to the text would show.
  RaitingData other;
  other.Name = "Mila";
  other.Record = 9'876'543'210'123LL;
  other.Rank = 12'345'678'901LL;
  struct Case {
    RaitingData data;
    const char* sprite;
    const char* rank;
    const char* name;
    const char* score;
  };
  const Case cases[] = {
      {RaitingData("Ana", 4820), "ui/row-this.svg", "999", "Ana", "4820"},
      {RaitingData("Ana", -3), "ui/row-this.svg", "999", "Ana", "-3"},
      {other, "ui/row-default.svg", "12345678901", "Mila", "9876543210123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row->SetData(c.data);
    EXPECT_TRUE(row->IsActive);
    EXPECT_EQ(row->_image->Sprite(), c.sprite);
    EXPECT_EQ(row->_number->Text(), c.rank);
    EXPECT_EQ(row->_name->Text(), c.name);
    EXPECT_EQ(row->_score->Text(), c.score);
  }
}

// Three rows stand 300 apart with a slot in each, and the marker starts in the middle of slot 0:
// 45, 45 in a 90 x 90 slot.
class MarkerTest : public RatingScreenTest {
 protected:
  MarkerTest() {
    GameObject* o = testsupport::MakeFullScreen(Eng(), canvas_, "Rows");
    shower_ = o->AddComponent<NextSphereShower>();
    for (int i = 0; i < 3; ++i) {
      GameObject* row = testsupport::MakeRect(Eng(), o, "Row" + std::to_string(i), 540, 1500.0f - 300.0f * i, 700, 130);
      // Each slot sits off its row's left edge, so its own anchored position is not zero.
      GameObject* slot = testsupport::MakeRect(Eng(), row, "Slot" + std::to_string(i), -60, 65, 90, 90);
      shower_->_positions.emplace_back(slot->GetComponent<ui::RectTransform>());
    }
    marker_ = testsupport::MakeRect(Eng(), &shower_->_positions[0]->Owner(), "Marker", 45, 45, 90, 90)
                  ->GetComponent<ui::RectTransform>();
    shower_->_hendler = marker_;
    // Lets the new objects settle and empties the log, so the tests see only what SetPoseFromRank
    // writes.
    Driver().RunFrame();
    log_.Clear();
  }
  NextSphereShower* shower_ = nullptr;
  ui::RectTransform* marker_ = nullptr;
};

// A rank maps to the slot one above it, so rank 0 goes to slot 1. The marker changes parent at
// once but keeps its place on the canvas, and only then slides. The slot number is logged as an
// error line, which the test pins as it is.
TEST_F(MarkerTest, RankZeroTakesTheMarkerToTheSecondSlotAndSlidesIt) {
  const ui::Rect before = marker_->CanvasRect();
  shower_->SetPoseFromRank(0);
  ui::RectTransform* slot = shower_->_positions[1].Get();
  EXPECT_EQ(marker_->Owner().Parent(), &slot->Owner());
  EXPECT_NEAR(marker_->CanvasRect().x, before.x, 1e-3);  // taken over where it stood
  EXPECT_NEAR(marker_->CanvasRect().y, before.y, 1e-3);
  const std::vector<LogEntry> lines = log_.Entries();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].message, "1");

  // The 40 ms on top give the slide two spare frames of 0.02 s to finish.
  Driver().RunForMs(static_cast<int>(NextSphereShower::kMoveSeconds * 1000) + 40);
  // Its end: the slot's own anchored position, now measured inside the slot.
  EXPECT_EQ(marker_->AnchoredPosition(), slot->AnchoredPosition());
}

// With three slots, 0 to 2, and slot = rank + 1, rank 2 asks for slot 3 and rank -2 for slot -1;
// both are refused. INT_MAX + 1 does not fit an int, so the expected 2147483648 requires the sum
// to be made in a wider type.
TEST_F(MarkerTest, NoRankOrARankWithoutASlotLeavesTheMarkerAlone) {
  const Vec2 where = marker_->AnchoredPosition();
  struct Case {
    std::optional<int> rank;
    const char* error;  // "" for no log line at all
  };
  const Case cases[] = {
      {std::nullopt, ""},
      {2, "rank 2 has no slot (slot 3"},
      {-2, "rank -2 has no slot (slot -1"},
      {INT_MAX, "rank 2147483647 has no slot (slot 2147483648"},
      {INT_MIN, "rank -2147483648 has no slot (slot -2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank ? std::to_string(*c.rank) : "none");
    log_.Clear();
    shower_->SetPoseFromRank(c.rank);
    // 20 frames give a slide started by mistake time to move the marker away from its place.
    Driver().RunFrames(20);
    EXPECT_EQ(marker_->Owner().Parent(), &shower_->_positions[0]->Owner());
    EXPECT_EQ(marker_->AnchoredPosition(), where);
    if (*c.error == '\0') {
      // Having no rank is a normal state, so it must not log anything, unlike a rank out of range.
      EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
    } else {
      EXPECT_TRUE(log_.Contains(LogLevel::Error, c.error)) << log_.Dump();
    }
  }
}

}  // namespace
