/*
 * Runs a wired panel through opening and closing frame by frame, checking its alpha, active state
 * and IsOpen against the fade. The fade moves on only when a test runs frames through Driver().
 * GoogleTest builds a new fixture for each test, so no panel state carries over.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

class BasePanelTest : public testsupport::EngineTest {
 protected:
  GameObject* canvas_ = testsupport::MakeCanvas(Eng());
  testsupport::WiredPanel* panel_ = testsupport::MakePanel(Eng(), canvas_, "Shop", UIState::Shop);
  ui::CanvasGroup* Group() { return panel_->Owner().GetComponent<ui::CanvasGroup>(); }
};

TEST_F(BasePanelTest, OpenFadesInOverHalfASecondThenIsOpen) {
  Task<> opening = panel_->Open();
  EXPECT_TRUE(panel_->Owner().ActiveSelf());
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Open Shop"));
  // Stopping one frame short and then running one more pins the end of the fade to an exact frame,
  // so a fade that is shorter or longer fails.
  Driver().RunFrames(kFadeFrames - 1);
  EXPECT_FALSE(panel_->IsOpen);
  EXPECT_LT(Group()->Alpha(), 1.0f);
  Driver().RunFrame();
  EXPECT_TRUE(panel_->IsOpen);
  EXPECT_TRUE(opening.IsDone());
  EXPECT_FLOAT_EQ(Group()->Alpha(), 1.0f);

  Task<> closing = panel_->Close();
  Driver().RunFrames(kFadeFrames - 1);
  EXPECT_TRUE(panel_->IsOpen);  // until the fade-out has completed
  EXPECT_TRUE(panel_->Owner().ActiveSelf());
  Driver().RunFrame();
  EXPECT_FALSE(panel_->IsOpen);
  EXPECT_FALSE(panel_->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(Group()->Alpha(), 0.0f);
}

TEST_F(BasePanelTest, OpeningAnActivePanelDoesNothing) {
  panel_->Owner().SetActive(true);  // left active by the scene
  log_.Clear();
  Task<> opening = panel_->Open();
  EXPECT_TRUE(opening.IsDone());
  // The five extra frames would expose a fade that started late. IsOpen stays false because the
  // active object alone makes Open return early.
  Driver().RunFrames(kFadeFrames + 5);
  EXPECT_FALSE(panel_->IsOpen);
  EXPECT_FLOAT_EQ(Group()->Alpha(), 0.0f);
  EXPECT_FALSE(log_.Contains("Open Shop"));
}

TEST_F(BasePanelTest, ClosingAClosedPanelFadesAndDeactivatesWithoutFailing) {
  Group()->SetAlpha(0.4f);
  panel_->Close();
  Driver().RunFrames(kFadeFrames);
  EXPECT_FALSE(panel_->IsOpen);
  EXPECT_FALSE(panel_->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(Group()->Alpha(), 0.0f);
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

TEST_F(BasePanelTest, ReopeningAnOpenPanelDoesNotWireItsButtonTwice) {
  panel_->Open();
  Driver().RunFrames(kFadeFrames);
  panel_->Open();  // a second request while open: the panel's own steps run again
  // The count reaches 2 while one press still gives one click, so rerunning the steps must not add
  // a second listener.
  EXPECT_EQ(panel_->opens, 2);
  panel_->button->Press();
  EXPECT_EQ(panel_->clicks, 1);
}

}  // namespace
