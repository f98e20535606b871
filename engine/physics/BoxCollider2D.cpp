/*
 * Builds the box as one four-cornered polygon in the body's frame. The size is checked as given,
 * then after scaling, and last as finished corners, so the error can name the size that caused it.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/Geometry2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Takes any value; a bad one is reported when the shape is built.
void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  MarkShapeDirty();
}

std::string BoxCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
  const auto sizeText = [this] { return StrCat("size (", size_.x, ", ", size_.y, ")"); };
  // Written as "not greater than" so that NaN is refused too.
  if (!geometry2d::IsFinite(size_) || !(size_.x > 0.0f) || !(size_.y > 0.0f))
    return StrCat(sizeText(), " must be positive and finite");
  if (!geometry2d::WithinLimit(size_))
    return StrCat(sizeText(), " is beyond the ", geometry2d::kMaxCoordinate, "-unit limit");
  // The sign of the scale only mirrors, so lengths use its absolute value: width 2 at scale -3 is
  // 6.
  const float width = std::abs(size_.x * frame.scale.x);
  const float height = std::abs(size_.y * frame.scale.y);
  if (!(width >= geometry2d::kMinPointDistance) || !(height >= geometry2d::kMinPointDistance))
    return StrCat(sizeText(), " at scale (", frame.scale.x, ", ", frame.scale.y, ") makes a side shorter than ",
                  geometry2d::kMinPointDistance);
  const Vec2 half = size_ * 0.5f;
  const Vec2 c = Offset();
  Shape box;
  box.kind = Shape::Kind::Polygon;
  // Counter-clockwise from the lower left; swapping corners 1 and 3 reverses the order and keeps
  // corner 0.
  box.points = {frame.Apply({c.x - half.x, c.y - half.y}), frame.Apply({c.x + half.x, c.y - half.y}),
                frame.Apply({c.x + half.x, c.y + half.y}), frame.Apply({c.x - half.x, c.y + half.y})};
  // A mirroring scale turns the winding round.
  if (geometry2d::SignedArea(box.points) < 0) std::swap(box.points[1], box.points[3]);
  if (std::string error = geometry2d::CheckConvexPiece(box.points); !error.empty())
    return StrCat(sizeText(), ": the box ", error);
  out.push_back(std::move(box));
  return {};
}

}  // namespace engine
