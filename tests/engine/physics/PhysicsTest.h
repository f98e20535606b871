/*
 * Gives physics tests short ways from a GameObject to its body, collider and flat position, on top
 * of the world that belongs to the test's engine.
 */
#pragma once
// Fixture for physics tests: the engine fixture plus its physics world and the scene builders.

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/testing/PhysicsSceneBuilder.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class PhysicsTest : public EngineTest {
 protected:
  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(Eng()); }

  static engine::Rigidbody2D* Body(engine::GameObject* object) { return object->GetComponent<engine::Rigidbody2D>(); }
  // With the default T a collider of whatever shape is found through its base class; name T to
  // reach the methods of one shape.
  template <typename T = engine::Collider2D>
  static T* ColliderOf(engine::GameObject* object) {
    return object->GetComponent<T>();
  }
  static engine::Vec2 Pos(engine::GameObject* object) { return object->GetTransform().Position().XY(); }
};

}  // namespace testsupport
