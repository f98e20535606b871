#pragma once
// What a contact hook is told: a collider pair as seen from the receiving side. In an exit that
// came from the other side being destroyed, its handles already read as none.

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Handle<Collider2D> collider;         // the receiver's own collider
  Handle<Collider2D> otherCollider;    // the collider it touches
  Handle<GameObject> otherObject;      // the other collider's object
  Handle<Rigidbody2D> otherRigidbody;  // none for a collider without a body
  // Receiver's velocity minus the other's at the contact point, in m/s. For an enter, the value when
  // the contact began (before the solver pushed the bodies apart); for a stay, at that step's end.
  Vec2 relativeVelocity;
  // Unit normal pointing from the other collider towards the receiver; zero for triggers and exits.
  Vec2 normal;
  int pointCount = 0;  // 0 to 2; triggers and exits have none
  Vec2 points[2];      // world contact points
};

}  // namespace engine
