/*
 * Drives a loading screen and a UI state machine through a simulated boot and checks the bar's
 * width, the frame of the panel request and the panel that ends up open. The fixture wires both
 * panels to the machine by hand. Boot opens the loading panel, the bar fills once its fade-in
 * ends, and the screen then raises OnOpenPanel, which the machine answers by switching to the game
 * panel.
 */
#include "game/screens/LoadingScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PanelTestSupport.h"
#include "game/screens/UIStateMachine.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

class LoadingScreenTest : public testsupport::EngineTest {
 protected:
  LoadingScreenTest() {
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    loading_ = testsupport::MakePanel<LoadingScreen>(Eng(), canvas, "Loading", UIState::Loading);
    // The fill sits on the bar's left edge, 800 x 40 when full.
    GameObject* fill = testsupport::MakeRect(Eng(), &loading_->Owner(), "Fill", 140, 300, 800, 40);
    fill->GetComponent<ui::RectTransform>()->SetPivot({0.0f, 0.5f});
    loading_->_filledImage = fill->GetComponent<ui::RectTransform>();
    game_ = testsupport::MakePanel(Eng(), canvas, "Game", UIState::Game);
    machine_ = Eng().CreateObject("StateMachine")->AddComponent<UIStateMachine>();
    machine_->_panels = {loading_, game_};
  }

  ui::RectTransform* Fill() { return loading_->_filledImage.Get(); }

  LoadingScreen* loading_ = nullptr;
  testsupport::WiredPanel* game_ = nullptr;
  UIStateMachine* machine_ = nullptr;
};

TEST_F(LoadingScreenTest, BarFillsOverTheDurationThenAsksForTheInGamePanel) {
  struct Case {
    float duration;
    int fillFrames;  // from the end of the fade-in to the request
  };
  for (const Case c : {Case{3.0f, 150}, Case{0.0f, 1}}) {
    SCOPED_TRACE(c.duration);
    // Both durations share one fixture, so each pass undoes the last by hand. The listener added
    // below captures this pass's locals by reference.
    ResetAllStatics();
    loading_->_duration = c.duration;
    loading_->Owner().SetActive(false);
    Fill()->SetSizeDelta({800, 40});
    machine_->CurrentPanel = nullptr;
    machine_->_openedPanels.clear();
    machine_->IsBooted = false;
    std::vector<std::pair<UIState, bool>> requests;
    std::int64_t requestFrame = -1;
    machine_->Boot();
    // Added after Boot, so only requests raised once Boot has returned are recorded.
    UIStateMachine::OnOpenPanel.Add(BindCallable<void(UIState, bool)>(this, 1, [&](UIState s, bool additional) {
      requests.emplace_back(s, additional);
      requestFrame = Eng().GetTime().FrameCount();
    }));

    ASSERT_TRUE(Driver().RunUntil([&] { return loading_->IsOpen; }, 2 * kFadeFrames));
    const std::int64_t filledFrom = Eng().GetTime().FrameCount();
    EXPECT_EQ(loading_->DefaultSize, (Vec2{800, 40}));
    // DefaultSize holds the authored 800 x 40; emptying the bar takes only its width to 0.
    EXPECT_EQ(Fill()->SizeDelta(), (Vec2{0, 40}));
    // A zero duration has no midpoint to look at. For 3 s, 150 / 2 = 75 frames are 1.5 s, and
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75, so 600 wide.
    if (c.fillFrames > 1) {
      Driver().RunFrames(c.fillFrames / 2);
      EXPECT_NEAR(Fill()->SizeDelta().x, 800 * 0.75f, 1.0f);  // half the time, OutQuad
      EXPECT_FLOAT_EQ(Fill()->SizeDelta().y, 40);
      EXPECT_TRUE(requests.empty());
    }
    ASSERT_TRUE(Driver().RunUntil([&] { return !requests.empty(); }, 200));
    EXPECT_EQ(requestFrame - filledFrom, c.fillFrames);
    EXPECT_EQ(requests, (std::vector<std::pair<UIState, bool>>{{UIState::Game, false}}));
    EXPECT_EQ(Fill()->SizeDelta(), (Vec2{800, 40}));

    // The state machine closes the loading screen and opens the in-game panel.
    Driver().RunFrames(2 * kFadeFrames + 2);
    EXPECT_FALSE(loading_->Owner().ActiveSelf());
    EXPECT_EQ(machine_->CurrentPanel.Get(), game_);
    EXPECT_TRUE(game_->IsOpen);
    // Still one request: switching panels raised no further one.
    EXPECT_EQ(requests.size(), 1u);
    // Puts the game panel back to closed for the next pass.
    game_->Owner().SetActive(false);
    game_->IsOpen = false;
  }
}

TEST_F(LoadingScreenTest, WithoutItsBarItStillLetsTheGameGoOn) {
  loading_->_filledImage = nullptr;
  machine_->Boot();
  ASSERT_TRUE(Driver().RunUntil([&] { return machine_->CurrentPanel.Get() == game_ && game_->IsOpen; }, 200));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "_filledImage is not set")) << log_.Dump();
}

}  // namespace
