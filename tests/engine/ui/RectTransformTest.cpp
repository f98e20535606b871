#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace engine::ui;

namespace {

class RectTransformTest : public testsupport::EngineTest {};

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // canvas units inside a 1000x500 parent at (100, 200)
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSize) {
  const LayoutCase cases[] = {
      {"centre anchor, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {550, 425, 100, 50}},
      {"bottom-left anchor, offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
      {"top-right anchor, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1000, 650, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 980, 460}},
      {"stretched horizontally", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -100}, {0, 80}, {100, 310, 1000, 80}},
  };
  GameObject* canvas = testsupport::MakeCanvas(Eng());
  GameObject* parent = testsupport::MakeRect(Eng(), canvas, "Parent", 600, 450, 1000, 500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Eng().CreateObject(c.name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rt->CanvasRect(), c.expected);
  }
}

TEST_F(RectTransformTest, ScaleAppliesAboutThePivotToChildrenToo) {
  GameObject* canvas = testsupport::MakeCanvas(Eng());
  GameObject* parent = testsupport::MakeRect(Eng(), canvas, "Parent", 500, 500, 200, 100);
  parent->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  GameObject* child = testsupport::MakeFullScreen(Eng(), parent, "Child");
  EXPECT_EQ(parent->GetComponent<RectTransform>()->CanvasRect(), (Rect{450, 475, 100, 50}));
  EXPECT_EQ(child->GetComponent<RectTransform>()->CanvasRect(), (Rect{450, 475, 100, 50}));
  EXPECT_EQ(child->GetComponent<RectTransform>()->RectSize(), (Vec2{200, 100}));
}

TEST_F(RectTransformTest, SetRectSizeKeepsAnchorsAndFixesSizeDelta) {
  GameObject* canvas = testsupport::MakeCanvas(Eng());
  GameObject* o = testsupport::MakeFullScreen(Eng(), canvas, "Bar");
  auto* rt = o->GetComponent<RectTransform>();
  rt->SetRectSize({0, 1920});
  EXPECT_EQ(rt->SizeDelta(), (Vec2{-1080, 0}));
  EXPECT_EQ(rt->RectSize(), (Vec2{0, 1920}));
}

struct ScalingCase {
  Vec2 screen;
  float match;
  float scale;
  Vec2 canvasSize;
};

TEST_F(RectTransformTest, CanvasScalesFromThePortraitReference) {
  const ScalingCase cases[] = {
      {{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
      {{540, 960}, 0.0f, 0.5f, {1080, 1920}},
      {{540, 1920}, 0.0f, 0.5f, {1080, 3840}},   // width decides
      {{540, 1920}, 1.0f, 1.0f, {540, 1920}},    // height decides
      {{1080, 960}, 0.5f, std::sqrt(0.5f), {1080 / std::sqrt(0.5f), 960 / std::sqrt(0.5f)}},
  };
  GameObject* o = testsupport::MakeCanvas(Eng());
  auto* canvas = o->GetComponent<Canvas>();
  for (const auto& c : cases) {
    UiSystem::Of(Eng()).SetScreenSize(c.screen);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.05);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.05);
  }
  UiSystem::Of(Eng()).SetScreenSize({540, 960});
  canvas->SetMatchWidthOrHeight(0);
  EXPECT_EQ(canvas->ScreenToCanvas({0, 960}), (Vec2{0, 0}));
  EXPECT_EQ(canvas->ScreenToCanvas({270, 0}), (Vec2{540, 1920}));
  EXPECT_EQ(canvas->CanvasToScreen({540, 1920}), (Vec2{270, 0}));
}

}  // namespace
