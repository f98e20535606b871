#pragma once
// A body in the physics world. It follows its object: game moves of the object (or of an ancestor)
// move the body before the next step, and a moving body writes its world pose back after each step.
// Deactivating the object takes the body out of the world; destroying it destroys the body and its
// joints.
//
// Mass: until set, the colliders' area at 1 kg/m² (triggers weigh nothing; a body without area
// weighs 1 kg, and an edge-only body gets the inertia of its segments as thin rods). A mass or centre
// of mass that we set survives type changes and collider rebuilds.
//
// Riders: a kinematic body below a moving body (the nearest Rigidbody2D above its object, kinematic
// or dynamic) rides it. After every step it is put where its object now is under the moved carrier,
// and given the carrier's velocity at its centre, so that it pushes what it meets as the carrier
// would. Move a rider by moving its object; a velocity set on it lasts until the next step.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

const char* BodyTypeName(BodyType type);

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType Type() const { return type_; }
  void SetType(BodyType type);

  float Mass();
  void SetMass(float kilograms);
  // In the body's frame: the object's world position and rotation, without scale.
  Vec2 CenterOfMass();
  void SetCenterOfMass(Vec2 localPoint);
  Vec2 WorldCenterOfMass();
  // About the centre of mass, in kg m².
  float Inertia();

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 metresPerSecond);
  float AngularVelocity() const;  // degrees per second, counter-clockwise positive
  void SetAngularVelocity(float degreesPerSecond);

  // World position and rotation of the body. The rotation is in degrees as the simulation
  // accumulates it: two turns read 720, not 0.
  Vec2 Position();
  float Rotation();
  // Why the object's pose cannot be a body's (not finite, or beyond the coordinate limit); empty
  // when it can.
  std::string PoseError() const;

  // Forces and torque last for the next step; impulses change the velocity at once. Box2D ignores
  // all four on bodies that are not dynamic, and so do we.
  void AddForce(Vec2 newtons);
  void AddForceAtPosition(Vec2 newtons, Vec2 worldPoint);
  void AddTorque(float newtonMetres);
  void AddImpulse(Vec2 newtonSeconds);
  // An impulse at a world point: off the centre of mass it also sets the body spinning.
  void AddImpulseAtPosition(Vec2 newtonSeconds, Vec2 worldPoint);

  // Continuous collision against moving bodies too (Box2D's bullet flag). Every body already has it
  // against static and kinematic ones; a fast body that must not pass through a thin dynamic one
  // in a single step needs it. Kept across type changes and when the body is made again.
  bool IsBullet() const { return bullet_; }
  void SetBullet(bool bullet);

  bool IsAwake() const;
  // Null until the body exists (it is made on first use or when the component is enabled).
  b2Body* Box2DBody() const { return body_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class HingeJoint2D;
  friend class PhysicsWorld;

  PhysicsWorld* World();
  b2Body* EnsureBody();
  void ReleaseBody();
  void Attach(Collider2D* collider);
  void Detach(Collider2D* collider);
  // Recomputes mass, centre and inertia from the colliders and our settings and hands them to Box2D
  // (which keeps them only on dynamic bodies).
  void RefreshMass();
  void EnsureMass();
  // Moves the body to its object's pose when the object (or an ancestor) changed since the last sync.
  void SyncFromTransform(bool force = false);
  // After a step: true when Box2D moved the body.
  bool MovedSinceSync() const;
  void WriteBackPose();
  void ForgetWorld();
  bool Usable(const char* operation);
  // The moving body this one rides (see the top of this file), or null.
  Rigidbody2D* Carrier() const;
  // After a step: to its object's pose under the moved carrier, at the carrier's velocity there.
  void FollowCarrier(const Rigidbody2D& carrier);

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1.0f;
  bool bullet_ = false;
  std::optional<float> customMass_;
  std::optional<Vec2> customCenter_;
  float mass_ = 1.0f;
  Vec2 center_{};
  float inertia_ = 0.0f;
  bool massDirty_ = true;
  std::vector<Collider2D*> colliders_;
  std::uint64_t stamp_ = 0;
  float syncedX_ = 0.0f;
  float syncedY_ = 0.0f;
  float syncedAngle_ = 0.0f;
};

}  // namespace engine
