/*
 * Checks how anchors, pivot, anchored position and size delta become a rect in canvas units, and
 * how a Canvas maps those units to the screen. Each test builds its own canvas, places objects
 * under it and reads the computed numbers back, so no frame is drawn. Canvas y runs up from the
 * bottom left corner, while screen y runs down from the top.
 */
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
  // The pivot lands on the anchor point plus the anchored position, and the size is the span
  // between the anchors plus the size delta. With stretched margins the span is 1000x500, so the
  // size is 980x460; centred on (600, 450) its corner is 600 - 490 = 110 and 450 - 230 = 220.
  const LayoutCase cases[] = {
      {"centre anchor, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {550, 425, 100, 50}},
      {"bottom-left anchor, offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
      {"top-right anchor, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1000, 650, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 980, 460}},
      {"stretched horizontally", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -100}, {0, 80}, {100, 310, 1000, 80}},
  };
  GameObject* canvas = testsupport::MakeCanvas(Eng());
  // MakeRect takes the centre, so the parent's corner is 600 - 500 = 100 and 450 - 250 = 200.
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
  // Halving 200x100 about the centre (500, 500) gives 100x50 with its corner at (450, 475).
  // CanvasRect includes the scale, while the child's RectSize stays at the unscaled 200x100.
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
  // The anchors span the whole 1080x1920 canvas, so the size delta makes up the difference: 0 -
  // 1080 = -1080 across and 1920 - 1920 = 0 up.
  rt->SetRectSize({0, 1920});
  EXPECT_EQ(rt->SizeDelta(), (Vec2{-1080, 0}));
  EXPECT_EQ(rt->RectSize(), (Vec2{0, 1920}));
}

// A marker moved from one slot to another (its anchors and pivot its own, the slots placed and
// scaled differently) stays where it was on the screen; without keeping its place it takes its
// old numbers into the new parent.
TEST_F(RectTransformTest, ReparentingKeepsThePlaceOnScreen) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot;
    // Only picks the slot: 1 means Slot1, another value means Slot2, whose scale is set below.
    float newParentScale;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 1.0f},
      {"corner anchor and pivot", {0, 0}, {0, 0}, {1, 0}, 1.0f},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, 1.0f},
      {"into a scaled slot", {0.5f, 1}, {0.5f, 1}, {0, 1}, 0.5f},
  };
  GameObject* canvas = testsupport::MakeCanvas(Eng());
  GameObject* from = testsupport::MakeRect(Eng(), canvas, "Slot0", 300, 400, 200, 120);
  GameObject* to = testsupport::MakeRect(Eng(), canvas, "Slot1", 800, 1500, 300, 80);
  GameObject* scaled = testsupport::MakeRect(Eng(), canvas, "Slot2", 700, 900, 400, 400);
  scaled->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* marker = Eng().CreateObject(c.name, from);
    auto* rt = marker->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition({15, -25});
    rt->SetSizeDelta({40, 30});
    // Taken before the move, as the numbers behind it must change. The stretched marker is 240x150
    // in Slot0; its old size delta would make it 340x110 in Slot1.
    const Rect before = rt->CanvasRect();
    ASSERT_TRUE(rt->SetParent(c.newParentScale == 1.0f ? to : scaled));
    EXPECT_EQ(marker->Parent(), c.newParentScale == 1.0f ? to : scaled);
    const Rect after = rt->CanvasRect();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(after.width, before.width, 1e-3);
    EXPECT_NEAR(after.height, before.height, 1e-3);
    EXPECT_EQ(rt->AnchorMin(), c.anchorMin);
    EXPECT_EQ(rt->Pivot(), c.pivot);
  }

  GameObject* plain = testsupport::MakeRect(Eng(), from, "Plain", 10, 10, 20, 20);
  auto* rt = plain->GetComponent<RectTransform>();
  ASSERT_TRUE(rt->SetParent(to, false));
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{10, 10}));
  // The marker now lies under this slot, so the move would close a loop: it returns false and logs
  // an error.
  EXPECT_FALSE(to->GetComponent<RectTransform>()->SetParent(plain));  // under its own child
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "its own ancestor"));
}

struct ScalingCase {
  Vec2 screen;
  float match;
  float scale;
  Vec2 canvasSize;
};

TEST_F(RectTransformTest, CanvasScalesFromThePortraitReference) {
  // The canvas size is the screen size divided by the scale. In the last case the width ratio is 1
  // and the height ratio 0.5; a match of 0.5 blends them to sqrt(1 * 0.5), about 0.707, which
  // gives a canvas of about 1527x1358.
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
  // At half scale y is flipped as well as doubled: the screen's bottom, 960, is canvas 0, and its
  // top, 0, is canvas 1920.
  EXPECT_EQ(canvas->ScreenToCanvas({0, 960}), (Vec2{0, 0}));
  EXPECT_EQ(canvas->ScreenToCanvas({270, 0}), (Vec2{540, 1920}));
  EXPECT_EQ(canvas->CanvasToScreen({540, 1920}), (Vec2{270, 0}));
}

}  // namespace
