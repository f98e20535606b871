/*
 * World poses are worked out on demand by recursing through the parents up to the root. No result
 * is stored, so a moved parent shows at once in its children. The world setters turn their value
 * into the parent's space and store it through the local setters, which raise this transform's
 * version but not its children's.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  const float r = DegToRad(degrees);
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = owner_.Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

float Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->Rotation() + localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  if (parent == nullptr) return localScale_;
  const Vec3 p = parent->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Scales, rotates, then translates: with position (10, 0), rotation 90 and scale 2, the point (1,
// 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Transform::TransformPoint(Vec3 localPoint) const {
  const Vec3 scale = LossyScale();
  const Vec3 origin = Position();
  const Vec2 offset = Rotate({localPoint.x * scale.x, localPoint.y * scale.y}, Rotation());
  return {origin.x + offset.x, origin.y + offset.y, origin.z + localPoint.z * scale.z};
}

// Undoes the steps of TransformPoint in reverse order. An axis with zero scale has no inverse; its
// coordinate comes out as 0 instead of infinity or NaN.
Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
  const Vec3 scale = LossyScale();
  const Vec3 origin = Position();
  const Vec2 unrotated = Rotate({worldPoint.x - origin.x, worldPoint.y - origin.y}, -Rotation());
  return {SafeDivide(unrotated.x, scale.x), SafeDivide(unrotated.y, scale.y),
          SafeDivide(worldPoint.z - origin.z, scale.z)};
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* parent = Parent();
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = Parent();
  SetLocalRotation(parent != nullptr ? worldDegrees - parent->Rotation() : worldDegrees);
}

}  // namespace engine
