/*
 * Turns a pointer drag into a drawn line and, once the drag ends, into a physics body. OnBeginDrag
 * creates the stroke's object, Sample extends it while the drag lasts, and OnEndDrag either drops
 * it or passes it to MakeSolid. The path in points_ serves both the line and the collider.
 */
#include "app/DrawingArea.h"

#include "engine/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace app {

void DrawingArea::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DrawingArea>("DrawingArea")
      .Field("dotRange", &DrawingArea::dotRange_)
      .Field("lineWidth", &DrawingArea::lineWidth_)
      .Field("material", &DrawingArea::material_);
}

void DrawingArea::OnBeginDrag(const engine::PointerEvent&) {
  // OnEndDrag resets the handle, so a line still held here comes from a drag that never ended; its
  // object is removed.
  if (engine::LineRenderer* old = current_.Get()) GetEngine().Destroy(&old->Owner());
  engine::GameObject* stroke = GetEngine().CreateObject("Stroke " + std::to_string(strokes_ + 1));
  stroke->SetTag("Line");
  auto* line = stroke->AddComponent<engine::LineRenderer>();
  line->SetWidth(lineWidth_);
  line->SetMaterial(material_);
  line->SetSortingOrder(10);
  current_ = line;
  points_.clear();
  dragging_ = true;
  Sample();
}

void DrawingArea::Update() {
  if (dragging_) Sample();
}

void DrawingArea::Sample() {
  engine::LineRenderer* line = current_.Get();
  auto* input = GetEngine().FindSubsystem<engine::PointerInput>();
  if (line == nullptr || input == nullptr) return;
  const engine::Vec2 p = input->WorldPosition().XY();
  // Distance is measured from the last point kept, not from the last frame, so slow movement adds
  // up until it passes the range.
  if (!points_.empty() && engine::Distance(p, points_.back()) <= dotRange_) return;
  points_.push_back(p);
  std::vector<engine::Vec3> positions;
  positions.reserve(points_.size());
  for (const engine::Vec2& q : points_) positions.emplace_back(q);
  line->SetPositions(std::move(positions));
}

void DrawingArea::OnEndDrag(const engine::PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  // Takes in the release position; this must come before current_ is reset, because Sample draws
  // through that handle.
  Sample();
  engine::LineRenderer* line = current_.Get();
  current_.Reset();
  if (line == nullptr) return;
  if (points_.size() < 3) {
    GetEngine().Destroy(&line->Owner());
    return;
  }
  ++strokes_;
  MakeSolid(*line);
}

void DrawingArea::MakeSolid(engine::LineRenderer& line) {
  // The stroke's object sits at the origin, so its world points are its local points; drawn in local
  // space from now on, the line follows the body.
  line.SetUseWorldSpace(false);
  engine::GameObject& stroke = line.Owner();
  stroke.AddComponent<engine::Rigidbody2D>()->SetType(engine::BodyType::Dynamic);
  auto* edge = stroke.AddComponent<engine::EdgeCollider2D>();
  edge->SetPoints(points_);
  // Half the width on each side makes the collider as thick as the line: 0.12 gives a radius of
  // 0.06.
  edge->SetEdgeRadius(lineWidth_ * 0.5f);
}

}  // namespace app
