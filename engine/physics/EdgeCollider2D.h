#pragma once
// An open polyline with a radius. Box2D's chains are one-sided and it has no edge-to-edge contact,
// so each segment is a two-sided edge fixture carrying the radius (at least Box2D's polygon skin,
// 0.01). Two edge colliders never touch each other; edges have no area, so an edge-only body gets
// its inertia from its segments (see Rigidbody2D). With no points at all it has no shape and is
// quietly not built: a drawn line before it is drawn.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  // Each segment is a fixture of its own; more points than this are refused.
  static constexpr std::size_t kMaxPoints = 10000;

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  std::string BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const override;
  bool MayHaveNoShape() const override { return points_.empty(); }

 private:
  std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  float edgeRadius_ = 0.0f;
};

}  // namespace engine
