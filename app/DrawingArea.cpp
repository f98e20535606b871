#include "app/DrawingArea.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace app {

void DrawingArea::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DrawingArea>("DrawingArea")
      .Field("areaMin", &DrawingArea::areaMin_)
      .Field("areaMax", &DrawingArea::areaMax_)
      .Field("dotRange", &DrawingArea::dotRange_)
      .Field("lineWidth", &DrawingArea::lineWidth_)
      .Field("material", &DrawingArea::material_);
}

bool DrawingArea::Contains(engine::Vec2 p) const {
  return p.x >= areaMin_.x && p.x <= areaMax_.x && p.y >= areaMin_.y && p.y <= areaMax_.y;
}

void DrawingArea::OnBeginDrag(const engine::PointerEvent&) {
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
  Sample();
  engine::LineRenderer* line = current_.Get();
  current_.Reset();
  if (line == nullptr) return;
  if (points_.size() < 3) {
    GetEngine().Destroy(&line->Owner());
    return;
  }
  ++strokes_;
  if (onStrokeFinished_) onStrokeFinished_(line->Owner(), points_);
}

std::vector<engine::GameObject*> DrawingAreaFinder::FindTargets(engine::Vec2 worldPoint) {
  std::vector<engine::GameObject*> out;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine == nullptr) return out;
  for (DrawingArea* area : engine->FindComponents<DrawingArea>())
    if (area->Contains(worldPoint)) out.push_back(&area->Owner());
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace app
