/*
 * Turns a stored outline into convex polygon shapes. Setting points only stores them and marks the
 * shape dirty; they are checked and split when shapes are built, where an empty string means
 * success.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/StrCat.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkShapeDirty();
}

std::string PolygonCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
  if (points_.size() > kMaxPoints)
    return StrCat("points: has ", points_.size(), " points, more than the ", kMaxPoints, " a polygon collider takes");
  std::vector<Vec2> outline;
  outline.reserve(points_.size());
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (!geometry2d::IsFinite(points_[i])) return StrCat("points: point ", i, " is not a finite number");
    if (!geometry2d::WithinLimit(points_[i]))
      return StrCat("points: point ", i, " (", points_[i].x, ", ", points_[i].y, ") is beyond the ",
                    geometry2d::kMaxCoordinate, "-unit limit");
    // The offset is added before the frame applies, so it goes through the same scaling as the
    // points.
    outline.push_back(frame.Apply(points_[i] + Offset()));
  }
  std::vector<std::vector<Vec2>> pieces;
  if (std::string error = geometry2d::SplitIntoConvexPieces(outline, pieces); !error.empty()) {
    // The split sees scaled points, so an outline that splits at scale 1 may fail at another; the
    // message then names the scale.
    const bool scaled = frame.scale.x != 1.0f || frame.scale.y != 1.0f;
    return scaled ? StrCat("points at scale (", frame.scale.x, ", ", frame.scale.y, "): the outline ", error)
                  : StrCat("points: the outline ", error);
  }
  for (auto& piece : pieces) {
    Shape shape;
    shape.kind = Shape::Kind::Polygon;
    shape.points = std::move(piece);
    out.push_back(std::move(shape));
  }
  return {};
}

}  // namespace engine
