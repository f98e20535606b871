#pragma once
// A simple polygon outline of any number of points, convex or not, in either winding. Box2D takes
// convex pieces of at most 8 vertices, so the outline is split into as few as the merge finds.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  // Splitting an outline takes time that grows with the cube of its points; more are refused.
  static constexpr std::size_t kMaxPoints = 256;

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  std::string BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
