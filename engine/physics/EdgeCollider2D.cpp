/*
 * Turns the polyline into one edge shape per segment, or into a sentence saying why it cannot. The
 * setters only store a value and mark the shape dirty; BuildShapes does the checking, so a bad
 * value is reported there. It checks the count and radius first, then walks the points once,
 * testing each before joining it to the one before.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/core/StrCat.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius;
  MarkShapeDirty();
}

std::string EdgeCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
  // Having no points is a valid state: the empty string means no error, and out gets no shapes.
  if (points_.empty()) return {};
  if (points_.size() < 2) return StrCat("points: needs at least 2 points, has ", points_.size());
  if (points_.size() > kMaxPoints)
    return StrCat("points: has ", points_.size(), " points, more than the ", kMaxPoints, " an edge collider takes");
  if (!std::isfinite(edgeRadius_) || edgeRadius_ < 0.0f)
    return StrCat("edge radius ", edgeRadius_, " must be a finite number of 0 or more");
  if (!geometry2d::WithinLimit(edgeRadius_))
    return StrCat("edge radius ", edgeRadius_, " is beyond the ", geometry2d::kMaxCoordinate, "-unit limit");
  const float radius = frame.ScaleRadius(edgeRadius_);
  Vec2 previous;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (!geometry2d::IsFinite(points_[i])) return StrCat("points: point ", i, " is not a finite number");
    if (!geometry2d::WithinLimit(points_[i]))
      return StrCat("points: point ", i, " (", points_[i].x, ", ", points_[i].y, ") is beyond the ",
                    geometry2d::kMaxCoordinate, "-unit limit");
    const Vec2 point = frame.Apply(points_[i] + Offset());
    if (i > 0) {
      // Box2D's edge contacts divide by the segment's length.
      const float length = Distance(previous, point);
      // Measured after the frame is applied: points 0.04 apart that it shrinks tenfold end up
      // 0.004 apart and are refused. The negated test also refuses a NaN length.
      if (!(length >= geometry2d::kMinPointDistance))
        return StrCat("points: points ", i - 1, " and ", i, " are closer than ", geometry2d::kMinPointDistance, " (",
                      length, " apart)");
      Shape edge;
      edge.kind = Shape::Kind::Edge;
      edge.points = {previous, point};
      edge.radius = radius;
      // A later point can still fail, so on an error out may already hold the earlier segments.
      out.push_back(std::move(edge));
    }
    previous = point;
  }
  return {};
}

}  // namespace engine
