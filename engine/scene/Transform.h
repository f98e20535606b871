#pragma once
// Pose of a scene object: local position, rotation about z (degrees) and local scale, with the
// world pose composed through the parent chain. Scales are taken as axis-aligned (no skew), which
// is all that 2D level art needs.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 LocalPosition() const { return localPosition_; }
  float LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; Touch(); }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; Touch(); }

  Vec3 Position() const;
  float Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 worldPosition);
  void SetPosition(Vec2 worldPosition) { SetPosition(Vec3(worldPosition, Position().z)); }
  void SetRotation(float worldDegrees);

  Vec3 TransformPoint(Vec3 localPoint) const;
  Vec3 InverseTransformPoint(Vec3 worldPoint) const;

  Transform* Parent() const;
  GameObject& Owner() const { return owner_; }

  // Grows by one on every change of this transform; whoever mirrors the pose (a physics body)
  // compares it to notice moves made by game code.
  std::uint64_t Version() const { return version_; }

 private:
  void Touch() { ++version_; }

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  std::uint64_t version_ = 0;
};

}  // namespace engine
