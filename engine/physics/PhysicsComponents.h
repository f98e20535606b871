#pragma once
// Registers the physics components with the template registry under their class names:
//
//   Rigidbody2D        bodyType ("Static", "Kinematic", "Dynamic"), mass, gravityScale
//   BoxCollider2D      size, and the collider fields below
//   CircleCollider2D   radius, ...
//   PolygonCollider2D  points ([[x, y], ...]), ...
//   EdgeCollider2D     points, edgeRadius, ...
//   every collider     isTrigger, offset, friction, bounciness
//   HingeJoint2D       connectedBody ({"ref": id} of a Rigidbody2D, or null: the world), anchor,
//                      connectedAnchor, autoConfigureConnectedAnchor, useMotor,
//                      motor ({"motorSpeed": degrees per second, "maxMotorTorque": N m})
//
// Each value goes through the component's setter, so it is checked as a run-time change would be;
// sizes, radii, points, offsets and anchors beyond the coordinate limit are refused at load, and so
// is a file with more than 1,000 bodies or 1,000 joints (Box2D's first steps grow with their square).

#include <cstddef>
#include <vector>

#include "engine/input/PointerTargetFinder.h"

namespace engine {

class ComponentRegistry;
class Engine;

inline constexpr std::size_t kMaxBodiesPerFile = 1000;
inline constexpr std::size_t kMaxJointsPerFile = 1000;

void RegisterPhysicsComponents(ComponentRegistry& registry);

// Pointer routing over the physics point query: the objects of the enabled colliders under a world
// point (triggers included, one entry per object), frontmost first: nearer the camera (lower z)
// first, then the higher sorting order of the object's renderer, then the order the query found them.
class PhysicsTargetFinder : public PointerTargetFinder {
 public:
  explicit PhysicsTargetFinder(Engine& engine) : engine_(engine) {}
  std::vector<GameObject*> FindTargets(Vec2 worldPoint) override;

 private:
  Engine& engine_;
};

}  // namespace engine
