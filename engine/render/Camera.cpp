/*
 * Converts between reference pixels and world units around the camera's position. One scale, taken
 * from the view height, serves both axes, so the visible width follows from the reference width.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

// NaN fails the comparison and lands on the floor too, which keeps PixelsPerUnit from dividing by
// zero.
void Camera::SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 1e-4f ? halfHeight : 1e-4f; }

// A zero or negative size leaves that side as it was.
void Camera::SetReferenceSize(int widthPx, int heightPx) {
  if (widthPx > 0) referenceWidth_ = widthPx;
  if (heightPx > 0) referenceHeight_ = heightPx;
}

float Camera::PixelsPerUnit() const { return static_cast<float>(referenceHeight_) / (2.0f * orthographicSize_); }

// With the defaults the scale is 960 / (2 x 5) = 96, so for a camera at the origin screen (540, 0)
// is world (2.8125, 5).
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec3 centre = GetTransform().Position();
  const float ppu = PixelsPerUnit();
  return {centre.x + (screen.x - referenceWidth_ * 0.5f) / ppu, centre.y - (screen.y - referenceHeight_ * 0.5f) / ppu,
          0.0f};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 centre = GetTransform().Position();
  const float ppu = PixelsPerUnit();
  return {referenceWidth_ * 0.5f + (world.x - centre.x) * ppu, referenceHeight_ * 0.5f - (world.y - centre.y) * ppu};
}

Vec2 Camera::ViewSize() const {
  const float ppu = PixelsPerUnit();
  return {referenceWidth_ / ppu, referenceHeight_ / ppu};
}

Vec2 Camera::ViewMin() const {
  const Vec3 centre = GetTransform().Position();
  const Vec2 size = ViewSize();
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f};
}

Camera* Camera::Main(const Engine& engine) {
  const auto cameras = engine.FindComponents<Camera>();
  return cameras.empty() ? nullptr : cameras.front();
}

Camera* Camera::Main() {
  const Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? Main(*engine) : nullptr;
}

}  // namespace engine
