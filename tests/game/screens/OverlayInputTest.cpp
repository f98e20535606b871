// While a victory, losing, rate-us or other-apps panel is up, the pointer reaches neither the
// in-game bar nor the level beneath: a press where a covered button lies does nothing, from the
// first frame of the panel's fade-in. (Let through, the bar's skip under a victory panel would
// record a skip of the won level and change levels under the panel.) Once the victory or losing
// panel's choice has made the level beneath the one to play, its fade-out lets the pointer through.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/screens/LevelPanelsFixture.h"

namespace {

using game::UIState;

class OverlayInputTest : public paneltest::LevelPanelsFixture {};

TEST_F(OverlayInputTest, APanelOverTheBarTakesEveryPressMeantForWhatLiesBeneath) {
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<game::BasePanel*()> panel;
  } cases[] = {
      {"victory", [this] { Live()->OnLevelCompleted.Raise(); }, [this] { return victory_; }},
      {"losing", [this] { Live()->OnLevelFailed.Raise(); }, [this] { return losing_; }},
      {"rate-us", [this] { prompt_->Open().Forget(); }, [this] { return prompt_; }},
      {"other apps", [this] { ClickAt(kOurGames); }, [this] { return list_; }},
  };
  const Place covered[] = {kSettings, kShop, kRetry, kOurGames, kSkip};
  OpenTheGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller_->Replay();
    c.open();
    game::BasePanel* panel = c.panel();
    ASSERT_TRUE(panel->Owner().ActiveSelf());
    const std::string record = RecordText();
    const int levels = LevelsPlayed();
    const int opens = log_.Count(engine::LogLevel::Info, "Open ");
    for (int frame : {0, testsupport::kFadeFrames + 1}) {  // fading in, then shown
      Driver().RunFrames(frame);
      for (const Place& place : covered) {
        EXPECT_TRUE(engine::ui::UiSystem::Of(Eng()).PointerDown(testsupport::Screen(place.x, place.y)));
        engine::ui::UiSystem::Of(Eng()).PointerUp(testsupport::Screen(place.x, place.y));
      }
      // An empty spot of the level: the panel takes the press, so the world never sees it.
      EXPECT_TRUE(engine::ui::UiSystem::Of(Eng()).PointerDown(testsupport::Screen(540, 1200)));
      engine::ui::UiSystem::Of(Eng()).PointerUp(testsupport::Screen(540, 1200));
    }
    EXPECT_EQ(LevelsPlayed(), levels);
    EXPECT_TRUE(tags_.empty());
    EXPECT_EQ(RecordText(), record);
    EXPECT_EQ(machine_->_openedPanels, std::vector<UIState>{UIState::Game});
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, "Open "), opens);
    EXPECT_TRUE(panel->IsOpen);
    panel->Close().Forget();
    RunUntilClosed(*panel);
  }
  // With every panel gone the bar works again.
  ClickAt(kRetry);
  EXPECT_EQ(LevelsPlayed(), 6);
}

// Replay or Next rebuild the level at once: the half-second fade-out of the panel must not eat the
// player's first stroke on it. The next opening takes the pointer again.
TEST_F(OverlayInputTest, TheVictoryAndLosingPanelsLetThePointerThroughOnceTheirChoiceIsMade) {
  const struct {
    const char* name;
    std::function<void()> open;
    Place choice;
    std::function<game::BasePanel*()> panel;
  } cases[] = {
      {"victory, Next", [this] { Live()->OnLevelCompleted.Raise(); }, kNext, [this] { return victory_; }},
      {"victory, Replay", [this] { Live()->OnLevelCompleted.Raise(); }, kVictoryReplay, [this] { return victory_; }},
      {"losing, Replay", [this] { Live()->OnLevelFailed.Raise(); }, kLoseReplay, [this] { return losing_; }},
  };
  const auto takenByTheUi = [this](Place place) {
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Of(Eng());
    const bool taken = ui.PointerDown(testsupport::Screen(place.x, place.y));
    ui.PointerUp(testsupport::Screen(place.x, place.y));
    return taken;
  };
  const Place level{540, 1200};  // an empty spot of the level
  OpenTheGame();
  for (const auto& c : cases) {
    for (int opening : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.name << ", opening " << opening);
      c.open();
      game::BasePanel* panel = c.panel();
      Driver().RunFrames(3 * testsupport::kFadeFrames + 2);  // faded in, then Next over 1 s
      ASSERT_TRUE(panel->IsOpen);
      EXPECT_TRUE(takenByTheUi(level));
      const int levels = LevelsPlayed();
      ClickAt(c.choice);
      ASSERT_EQ(LevelsPlayed(), levels + 1);
      Driver().RunFrame();
      ASSERT_TRUE(panel->Owner().ActiveSelf());  // still fading out
      EXPECT_FALSE(takenByTheUi(level));
      RunUntilClosed(*panel);
    }
  }
}

}  // namespace
