#pragma once
// The 2D physics of one engine, over Box2D: 1 world unit = 1 m, gravity (0, -9.81), one step per
// fixed step of the frame loop (0.02 s), angles and angular speeds in degrees at this interface.
//
// Each fixed step (after the FixedUpdate hooks): objects moved by game code move their bodies,
// colliders whose geometry or pose changed are rebuilt, Box2D steps, moving bodies write their pose
// back to their objects, then the contacts recorded during the step are delivered to components.
// Box2D is never changed from inside its own callbacks; every Box2D assertion we know of is guarded
// by a check that logs a clear error instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Math.h"

class b2World;
class b2Body;
class b2Joint;

namespace engine {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;             // where the ray enters the collider (the origin for colliders it starts in)
  Vec2 normal;            // surface normal there; zero for colliders the ray starts in
  float distance = 0.0f;  // from the origin, in world units
  float fraction = 0.0f;  // distance over the ray's length
};

class PhysicsWorld final : public EngineSubsystem {
 public:
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's physics world, created (and owned by the engine) on first use.
  static PhysicsWorld& Of(Engine& engine);

  void OnFixedStep(double stepSeconds) override;
  // One whole step of that length; the frame loop calls it through OnFixedStep.
  void Step(float seconds);
  std::int64_t StepCount() const { return stepCount_; }

  Vec2 Gravity() const;
  void SetGravity(Vec2 metresPerSecondSquared);

  // Makes two colliders pass through each other, or collide again (a touching pair gets its exit
  // on the next step). Ignoring a collider with itself does nothing.
  void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  bool IsCollisionIgnored(const Collider2D* a, const Collider2D* b) const;

  // Queries see every enabled collider, triggers included, once each however many Box2D shapes it
  // has; object moves made since the last step are applied first. The pointers are good until the
  // end of the frame.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
  // Hits along the ray, nearest first, one per collider; colliders that contain the origin come
  // first at distance 0. A zero direction or a distance of 0 gives the colliders under the origin.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance);

  // Applies object moves and pending collider and joint changes to Box2D now.
  void SyncTransforms();

  b2World& Box2DWorld();
  // The static body that carries every collider whose object has no Rigidbody2D, and the world side
  // of hinges without a connected body.
  b2Body* StaticBody() const { return staticBody_; }

 private:
  friend class Collider2D;
  friend class HingeJoint2D;
  friend class Rigidbody2D;
  struct Impl;

  // False (with an error naming the operation) while Box2D is inside a step or a callback.
  bool CheckUnlocked(const char* operation) const;
  void Register(Rigidbody2D* body);
  void Register(Collider2D* collider);
  void Register(HingeJoint2D* joint);
  void Unregister(Rigidbody2D* body);
  void Unregister(Collider2D* collider);
  void Unregister(HingeJoint2D* joint);
  void ForgetIgnores(const Collider2D* collider);
  void BuildPendingColliders();
  void WriteBackPoses();
  // Kinematic bodies under a moving body follow it (Rigidbody2D: riders), parents first.
  void CarryRiders();
  void DeliverContacts();
  std::uint32_t NextColliderId() { return ++lastColliderId_; }
  std::uint64_t BodyGeneration() const { return bodyGeneration_; }
  void BumpBodyGeneration() { ++bodyGeneration_; }
  std::uint64_t NextQueryMark() { return ++queryMark_; }

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  b2World* world_ = nullptr;
  b2Body* staticBody_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<HingeJoint2D*> joints_;
  std::vector<Collider2D*> pendingBuilds_;
  std::uint32_t lastColliderId_ = 0;
  std::uint64_t bodyGeneration_ = 1;
  std::uint64_t queryMark_ = 0;
  std::int64_t stepCount_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
