#pragma once
// The demo's drawing area: a drag on it draws a stroke with a line renderer, sampling the pointer
// once per frame and keeping a point only when it lies more than DotRange from the last one. A
// stroke of 3 points or more is finished when the pointer lifts (FinishStroke); a shorter one is
// dropped.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/PointerTargetFinder.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace app {

class DrawingArea : public engine::Component, public engine::PointerDragHandler {
 public:
  static void Describe(engine::ComponentRegistry& registry);

  // Called with each finished stroke's object and its world points.
  using StrokeFinished = std::function<void(engine::GameObject& stroke, const std::vector<engine::Vec2>& points)>;
  void SetOnStrokeFinished(StrokeFinished callback) { onStrokeFinished_ = std::move(callback); }

  // The world rectangle that takes drags when no physics answers pointer queries.
  bool Contains(engine::Vec2 world) const;
  int StrokeCount() const { return strokes_; }

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;
  void Update() override;

 private:
  void Sample();

  engine::Vec2 areaMin_{-2.8125f, -5.0f};
  engine::Vec2 areaMax_{2.8125f, 5.0f};
  float dotRange_ = 0.1f;
  float lineWidth_ = 0.12f;
  engine::LineMaterial material_{"art/ink.svg", {1, 1, 1, 1}};

  engine::Handle<engine::LineRenderer> current_;
  std::vector<engine::Vec2> points_;
  bool dragging_ = false;
  int strokes_ = 0;
  StrokeFinished onStrokeFinished_;
};

// Finds the drawing areas under a world point: what routes drags until physics answers pointer
// queries. Areas later in the scene are in front.
class DrawingAreaFinder : public engine::PointerTargetFinder {
 public:
  std::vector<engine::GameObject*> FindTargets(engine::Vec2 worldPoint) override;
};

}  // namespace app
