#pragma once
// The demo's drawing area (an object with a trigger collider over the screen): a drag on it draws a
// stroke with a line renderer, sampling the pointer once per frame and keeping a point only when it
// lies more than dotRange from the last one. When the pointer lifts, a stroke of 3 points or more
// becomes a dynamic body with an edge collider along it and falls; a shorter one is dropped.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"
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

  int StrokeCount() const { return strokes_; }

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;
  void Update() override;

 private:
  void Sample();
  void MakeSolid(engine::LineRenderer& line);

  float dotRange_ = 0.1f;
  float lineWidth_ = 0.12f;
  engine::LineMaterial material_{"art/ink.svg", {1, 1, 1, 1}};

  engine::Handle<engine::LineRenderer> current_;
  std::vector<engine::Vec2> points_;
  bool dragging_ = false;
  int strokes_ = 0;
};

}  // namespace app
