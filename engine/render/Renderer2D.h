#pragma once
// Base of the world renderers. Lower sorting orders draw first (further back); equal orders draw in
// creation order. A renderer draws while it is active and enabled.

#include "engine/render/Geometry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer2D : public Component {
 public:
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  virtual void Draw(RenderContext& context) = 0;

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
