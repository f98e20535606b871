#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace engine::ui;
using testsupport::Screen;

namespace {

class HitTestTest : public testsupport::EngineTest {
 protected:
  HitTestTest() {
    canvas_ = testsupport::MakeCanvas(Eng());
    under_ = testsupport::MakeButton(Eng(), canvas_, "Under", 540, 960);
    under_->OnClick().AddListener(BindCallable<void()>(this, 1, [this] { clicks_.push_back("Under"); }));
  }
  // A full-screen panel with its own background and a button, over the first button.
  GameObject* AddPanel() {
    GameObject* panel = testsupport::MakeFullScreen(Eng(), canvas_, "Panel");
    panel->AddComponent<CanvasGroup>();
    testsupport::AddImage(panel, {0, 0, 0, 0.5f});
    Button* b = testsupport::MakeButton(Eng(), panel, "PanelButton", 540, 300);
    b->OnClick().AddListener(BindCallable<void()>(this, 2, [this] { clicks_.push_back("PanelButton"); }));
    return panel;
  }

  GameObject* canvas_ = nullptr;
  Button* under_ = nullptr;
  std::vector<std::string> clicks_;
};

TEST_F(HitTestTest, ClickGoesToTheButtonUnderThePointer) {
  EXPECT_FALSE(UiSystem::Of(Eng()).PointerDown(Screen(10, 10)));  // nothing there: the world gets it
  testsupport::Click(Eng(), Screen(540, 960));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Under"}));
}

TEST_F(HitTestTest, FullScreenPanelBlocksWhatLiesUnderIt) {
  GameObject* panel = AddPanel();
  testsupport::Click(Eng(), Screen(540, 960));
  testsupport::Click(Eng(), Screen(540, 300));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"PanelButton"}));

  // Transparency does not change input: a panel faded to nothing still blocks and takes clicks.
  panel->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
  clicks_.clear();
  testsupport::Click(Eng(), Screen(540, 960));
  testsupport::Click(Eng(), Screen(540, 300));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"PanelButton"}));

  // An inactive panel blocks nothing.
  panel->SetActive(false);
  clicks_.clear();
  testsupport::Click(Eng(), Screen(540, 960));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Under"}));
}

// A panel's canvas group decides for everything under it: interactable off leaves its widgets
// lying there, blocking but dead; blocks-input off lets the pointer through to what lies beneath,
// so a hidden message (no alpha, both off) stands in nobody's way. A disabled group does nothing.
TEST_F(HitTestTest, CanvasGroupFlagsDecideInputForTheWholePanel) {
  GameObject* panel = AddPanel();
  auto* group = panel->GetComponent<CanvasGroup>();
  struct Case {
    float alpha;
    bool interactable;
    bool blocks;
    bool enabled;
    std::vector<std::string> clicks;  // a click on the panel's button, then one on the button beneath
  };
  const Case cases[] = {
      {1.0f, true, true, true, {"PanelButton"}},
      {1.0f, false, true, true, {}},
      {1.0f, true, false, true, {"Under"}},
      {0.0f, false, false, true, {"Under"}},
      {0.0f, false, false, false, {"PanelButton"}},
  };
  for (const Case& c : cases) {
    group->SetAlpha(c.alpha);
    group->SetInteractable(c.interactable);
    group->SetBlocksRaycasts(c.blocks);
    group->SetEnabled(c.enabled);
    clicks_.clear();
    testsupport::Click(Eng(), Screen(540, 300));
    testsupport::Click(Eng(), Screen(540, 960));
    EXPECT_EQ(clicks_, c.clicks) << c.alpha << " " << c.interactable << " " << c.blocks << " " << c.enabled;
  }

  group->SetEnabled(true);
  group->SetInteractable(false);
  std::string error;
  EXPECT_FALSE(UiSystem::Of(Eng()).ClickNamed("PanelButton", error));
  EXPECT_EQ(error, "Canvas/Panel/PanelButton is not interactable or not active");
}

TEST_F(HitTestTest, HigherSortOrderCanvasLiesOnTop) {
  GameObject* top = testsupport::MakeCanvas(Eng(), "Top", 5);
  Button* b = testsupport::MakeButton(Eng(), top, "TopButton", 540, 960);
  b->OnClick().AddListener(BindCallable<void()>(this, 3, [this] { clicks_.push_back("Top"); }));
  testsupport::Click(Eng(), Screen(540, 960));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Top"}));
}

TEST_F(HitTestTest, NonInteractableButtonBlocksButDoesNotReact) {
  under_->SetInteractable(false);
  EXPECT_TRUE(UiSystem::Of(Eng()).PointerDown(Screen(540, 960)));
  UiSystem::Of(Eng()).PointerUp(Screen(540, 960));
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(HitTestTest, ReleaseElsewhereOrAfterADragIsNoClick) {
  auto& ui = UiSystem::Of(Eng());
  ui.PointerDown(Screen(540, 960));
  ui.PointerUp(Screen(100, 100));
  EXPECT_TRUE(clicks_.empty());
  // A small wobble within the drag threshold is still a click on a button that takes no drag.
  ui.PointerDown(Screen(540, 960));
  ui.PointerMove(Screen(545, 960));
  ui.PointerUp(Screen(545, 960));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Under"}));
}

TEST_F(HitTestTest, PointerDownAndUpOnAnyWidget) {
  GameObject* area = testsupport::MakeRect(Eng(), canvas_, "Area", 540, 1500, 400, 400);
  testsupport::AddImage(area);
  auto* events = area->AddComponent<PointerEvents>();
  std::vector<std::string> seen;
  events->OnDown().AddListener(BindCallable<void(Vec2)>(this, 4, [&](Vec2) { seen.push_back("down"); }));
  events->OnUp().AddListener(BindCallable<void(Vec2)>(this, 5, [&](Vec2) { seen.push_back("up"); }));
  auto& ui = UiSystem::Of(Eng());
  EXPECT_TRUE(ui.PointerDown(Screen(540, 1500)));
  EXPECT_TRUE(ui.IsPointerCaptured());
  ui.PointerMove(Screen(10, 10));
  ui.PointerUp(Screen(10, 10));  // the up goes to the widget that got the down, wherever it lands
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
