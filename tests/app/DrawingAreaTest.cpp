// The demo's drawing area: a dragged stroke becomes a falling body; a short one is dropped.
#include "app/DrawingArea.h"

#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Sets up a camera and a drawing area, then feeds pointer events through the engine frame by
// frame, as a player's drag would arrive.
class DrawingAreaTest : public testsupport::EngineTest {
 protected:
  DrawingAreaTest() {
    input_.SetTargetFinder(&finder_);
    Eng().CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* area = Eng().CreateObject("Drawing Area");
    auto* sensor = area->AddComponent<BoxCollider2D>();
    // In world units: at 96 pixels to a unit this is the 540x960 reference picture.
    sensor->SetSize({5.625f, 10.0f});
    sensor->SetIsTrigger(true);
    area_ = area->AddComponent<app::DrawingArea>();
  }

  // Drags through the points (reference pixels), one move per frame, then lifts.
  void Drag(const std::vector<Vec2>& points) {
    // Press, moves and lift each get a frame of their own; the first move repeats the press point.
    input_.PushDown(points.front());
    Driver().RunFrame();
    for (const Vec2& p : points) {
      input_.PushMove(p);
      Driver().RunFrame();
    }
    input_.PushUp(points.back());
    Driver().RunFrame();
  }

  PointerInput input_{Eng()};
  PhysicsTargetFinder finder_{Eng()};
  app::DrawingArea* area_ = nullptr;
};

TEST_F(DrawingAreaTest, StrokeBecomesAFallingBody) {
  Drag({{100, 300}, {200, 300}, {300, 320}, {400, 300}});
  ASSERT_EQ(area_->StrokeCount(), 1);
  GameObject* stroke = Eng().FindObject("Stroke 1");
  ASSERT_NE(stroke, nullptr);
  auto* body = stroke->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Type(), BodyType::Dynamic);
  ASSERT_NE(stroke->GetComponent<EdgeCollider2D>(), nullptr);
  // Four points were dragged, and at least three must survive as collider points.
  EXPECT_GE(stroke->GetComponent<EdgeCollider2D>()->Points().size(), 3u);
  // Points in local space let the drawn line follow the body as it falls.
  EXPECT_FALSE(stroke->GetComponent<LineRenderer>()->UseWorldSpace());
  const float before = stroke->GetTransform().Position().y;
  Driver().RunFrames(25);
  // Asks for a drop of more than half a unit, so a tiny shift does not pass for falling.
  EXPECT_LT(stroke->GetTransform().Position().y, before - 0.5f);
}

TEST_F(DrawingAreaTest, ShortStrokeIsDropped) {
  Drag({{100, 300}, {112, 300}, {116, 300}});  // 12 px past the press: one sample beyond the first
  Driver().RunFrame();
  // A dropped stroke does not raise the count either.
  EXPECT_EQ(area_->StrokeCount(), 0);
  EXPECT_EQ(Eng().FindObject("Stroke 1"), nullptr);
}

}  // namespace
