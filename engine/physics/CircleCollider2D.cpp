/*
 * Builds one circle in the body's frame, checking the radius both as given and after scaling.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/StrCat.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

std::string CircleCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
  if (!std::isfinite(radius_) || !(radius_ > 0.0f)) return StrCat("radius ", radius_, " must be positive and finite");
  if (!geometry2d::WithinLimit(radius_))
    return StrCat("radius ", radius_, " is beyond the ", geometry2d::kMaxCoordinate, "-unit limit");
  // An uneven scale does not make an ellipse: radius 0.5 at scale (2, 3) becomes a circle of 1.5.
  const float radius = frame.ScaleRadius(radius_);
  if (!(radius >= geometry2d::kMinPointDistance))
    return StrCat("radius ", radius_, " at scale (", frame.scale.x, ", ", frame.scale.y, ") is smaller than ",
                  geometry2d::kMinPointDistance);
  Shape circle;
  circle.kind = Shape::Kind::Circle;
  // The single point is the centre; rotation matters only through the offset.
  circle.points = {frame.Apply(Offset())};
  circle.radius = radius;
  out.push_back(std::move(circle));
  return {};
}

}  // namespace engine
