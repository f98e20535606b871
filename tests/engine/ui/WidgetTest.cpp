#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace engine::ui;
using testsupport::Screen;

namespace {

class WidgetTest : public testsupport::EngineTest {
 protected:
  GameObject* canvas_ = testsupport::MakeCanvas(Eng());
};

TEST_F(WidgetTest, SliderClampsAndReportsEveryChange) {
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Slider", 540, 960, 1000, 50);
  testsupport::AddImage(o);
  auto* slider = o->AddComponent<Slider>();
  GameObject* fill = testsupport::MakeFullScreen(Eng(), o, "Fill");
  slider->SetFillRect(fill->GetComponent<RectTransform>());
  std::vector<float> changes;
  slider->OnValueChanged().AddListener(BindCallable<void(float)>(this, 1, [&](float v) { changes.push_back(v); }));

  struct Step {
    float set;
    float value;
  };
  const Step steps[] = {{0.25f, 0.25f}, {2.0f, 1.0f},  {-1.0f, 0.0f},
                        {0.0f, 0.0f},   {0.5f, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Step& s : steps) {
    slider->SetValue(s.set);
    EXPECT_FLOAT_EQ(slider->Value(), s.value);
  }
  // Setting the same value is no change; NaN is the minimum.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f, 0.0f, 0.5f, 0.0f}));

  // A press and a drag move the value with the pointer, raising the event at every step.
  changes.clear();
  auto& ui = UiSystem::Of(Eng());
  ui.PointerDown(Screen(540, 960));    // the middle
  ui.PointerMove(Screen(790, 960));    // three quarters
  ui.PointerMove(Screen(2000, 960));   // past the end
  ui.PointerUp(Screen(2000, 960));
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[0], 0.5f, 1e-5);
  EXPECT_NEAR(changes[1], 0.75f, 1e-5);
  EXPECT_NEAR(changes[2], 1.0f, 1e-5);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->AnchorMax().x, 1.0f);

  slider->SetRange(10, 20);
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

class ScrollTest : public WidgetTest {
 protected:
  ScrollTest() {
    GameObject* view = testsupport::MakeRect(Eng(), canvas_, "Scroll", 540, 960, 600, 600);
    testsupport::AddImage(view);
    scroll_ = view->AddComponent<ScrollRect>();
    GameObject* contentObject = Eng().CreateObject("Content", view);
    content_ = contentObject->AddComponent<RectTransform>();
    content_->SetAnchors({0, 1}, {1, 1});
    content_->SetPivot({0.5f, 1});
    content_->SetSizeDelta({0, 3000});
    scroll_->SetContent(content_);
  }
  float Y() const { return content_->AnchoredPosition().y; }

  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
};

TEST_F(ScrollTest, ContentNotDraggedWithInertiaOffStops) {
  scroll_->SetInertia(false);
  scroll_->SetVelocity({0, 500});
  Driver().RunFrame();
  EXPECT_EQ(scroll_->Velocity(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(Y(), 0.0f);
}

TEST_F(ScrollTest, InertiaCarriesTheContentAndSlowsIt) {
  scroll_->SetMovementType(ScrollRect::MovementType::Unrestricted);
  scroll_->SetVelocity({0, 1000});
  Driver().RunFrame();
  const float first = Y();
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(scroll_->Velocity().y, 1000.0f);
  Driver().RunFrames(200);
  EXPECT_EQ(scroll_->Velocity().y, 0.0f);  // decelerated to rest
  const float rest = Y();
  Driver().RunFrames(5);
  EXPECT_FLOAT_EQ(Y(), rest);
}

TEST_F(ScrollTest, DragMovesTheContentAndElasticSpringsItBack) {
  auto& ui = UiSystem::Of(Eng());
  ui.PointerDown(Screen(540, 960));
  ui.PointerMove(Screen(540, 1060));  // up by 100: content scrolls up
  Driver().RunFrame();
  ui.PointerMove(Screen(540, 1160));
  Driver().RunFrame();
  EXPECT_TRUE(scroll_->IsDragging());
  EXPECT_NEAR(Y(), 200.0f, 1e-3);
  EXPECT_GT(scroll_->Velocity().y, 0.0f);
  ui.PointerUp(Screen(540, 1160));
  EXPECT_FALSE(scroll_->IsDragging());

  // Pulled below the top edge: elastic brings it back inside.
  scroll_->SetVelocity({});
  content_->SetAnchoredPosition({0, -300});
  Driver().RunFrames(100);
  EXPECT_NEAR(Y(), 0.0f, 1.0f);

  // Unrestricted: stays where it was put.
  scroll_->SetMovementType(ScrollRect::MovementType::Unrestricted);
  content_->SetAnchoredPosition({0, -300});
  Driver().RunFrames(10);
  EXPECT_FLOAT_EQ(Y(), -300.0f);
}

// A list that snaps at the lift: a press on the list (a row's picture, the list's own pointer
// events) is told of the lift when the pointer really lifts, after the drag began, and the scroll
// area reports its drag's ends. A button row dragged the same way is not clicked.
TEST_F(ScrollTest, PressUnderADragSeesTheLiftAtReleaseAndTheScrollAreaReportsItsDrag) {
  GameObject* row = testsupport::MakeRect(Eng(), &content_->Owner(), "Row", 300, -100, 600, 200);
  testsupport::AddImage(row)->Rect()->SetAnchors({0, 1}, {0, 1});  // 100 below the content's top
  Button* button = testsupport::MakeButton(Eng(), &content_->Owner(), "ButtonRow", 300, -300, 600, 200);
  button->Owner().GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  auto* events = scroll_->Owner().AddComponent<PointerEvents>();
  std::vector<std::string> seen;
  auto note = [&](const char* what, unsigned id) {
    return BindCallable<void(Vec2)>(this, id, [&seen, what](Vec2) { seen.push_back(what); });
  };
  events->OnDown().AddListener(note("down", 1));
  events->OnUp().AddListener(note("up", 2));
  scroll_->OnDragStarted().AddListener(note("drag started", 3));
  scroll_->OnDragEnded().AddListener(note("drag ended", 4));
  button->OnClick().AddListener(BindCallable<void()>(this, 5, [&] { seen.push_back("click"); }));

  auto& ui = UiSystem::Of(Eng());
  ui.PointerDown(Screen(540, 1160));  // on the first row
  ui.PointerMove(Screen(540, 1200));
  ui.PointerMove(Screen(540, 1300));
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag started"}));
  ui.PointerUp(Screen(540, 1300));
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag started", "up", "drag ended"}));

  seen.clear();
  const float buttonY = button->Owner().GetComponent<RectTransform>()->CanvasRect().Center().y;
  ui.PointerDown(Screen(540, buttonY));
  ui.PointerMove(Screen(540, buttonY + 50));
  ui.PointerUp(Screen(540, buttonY));  // back on the button, but it was a drag
  EXPECT_EQ(seen, (std::vector<std::string>{"drag started", "drag ended"}));
}

TEST_F(WidgetTest, AspectRatioFitterOnlyWhileEnabled) {
  GameObject* frame = testsupport::MakeRect(Eng(), canvas_, "Frame", 540, 960, 800, 800);
  GameObject* picture = testsupport::MakeFullScreen(Eng(), frame, "Picture");
  auto* fitter = picture->AddComponent<AspectRatioFitter>();
  auto* rt = picture->GetComponent<RectTransform>();
  EXPECT_EQ(rt->RectSize(), (Vec2{800, 800}));  // ratio 1 fits the square frame

  fitter->SetEnabled(false);
  fitter->SetAspectRatio(2.0f);
  Driver().RunFrame();
  EXPECT_EQ(rt->RectSize(), (Vec2{800, 800}));

  fitter->SetEnabled(true);
  EXPECT_EQ(rt->RectSize(), (Vec2{800, 400}));
  fitter->SetAspectRatio(0.5f);
  EXPECT_EQ(rt->RectSize(), (Vec2{400, 800}));
  fitter->SetAspectRatio(0.0f);  // refused, logged
  EXPECT_FLOAT_EQ(fitter->AspectRatio(), 0.5f);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "ratio 0 ignored"));
}

}  // namespace

#include "engine/ui/Dropdown.h"

namespace {

TEST_F(WidgetTest, DropdownOpensItsListAndChoosesAnOption) {
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Levels", 540, 1500, 600, 80);
  testsupport::AddImage(o);
  auto* dropdown = o->AddComponent<Dropdown>();
  auto* caption = o->AddComponent<TextLabel>();
  dropdown->SetCaption(caption);
  dropdown->AddOptions({"Level1", "Level2", "Level3"});
  EXPECT_EQ(caption->Text(), "Level1");
  std::vector<int> chosen;
  dropdown->OnValueChanged().AddListener(BindCallable<void(int)>(this, 1, [&](int v) { chosen.push_back(v); }));

  testsupport::Click(Eng(), Screen(540, 1500));
  ASSERT_TRUE(dropdown->IsExpanded());
  // Rows hang below the dropdown, 80 units each: the third row's middle.
  testsupport::Click(Eng(), Screen(540, 1460 - 2 * 80 - 40));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_EQ(caption->Text(), "Level3");
  Driver().RunFrame();

  // A click beside the open list closes it and chooses nothing.
  testsupport::Click(Eng(), Screen(540, 1500));
  ASSERT_TRUE(dropdown->IsExpanded());
  testsupport::Click(Eng(), Screen(50, 50));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(chosen.size(), 1u);

  dropdown->SetValue(10);
  EXPECT_EQ(dropdown->Value(), 2);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->Text(), "");
}

}  // namespace
