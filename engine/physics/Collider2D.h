#pragma once
// Base of the 2D colliders. A collider is one collider however many Box2D fixtures its shape takes,
// and moves with the nearest Rigidbody2D on its object or an ancestor; without one it sits on the
// world's shared static body and is rebuilt when its object moves.
//
// Scale: the object's lossy (world) scale is applied to the shape; radii take the larger of the two
// axis scales. Geometry is checked after scaling, so a scale that squeezes a shape below Box2D's
// limits gets the same clear error as bad points, and the collider is then not built.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A trigger detects overlaps (the OnTrigger hooks) but does not push.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // Shifts the shape, in the object's local space.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body it moves with; null when it sits on the world's static body.
  Rigidbody2D* AttachedRigidbody();
  // Box2D fixtures built for it: 0 while disabled or when its geometry was refused.
  std::size_t ShapeCount();
  std::uint32_t Id() const { return id_; }
  // Why its geometry, where it stands now, would be refused when built (what the build logs); empty
  // when it is fine. Works on objects that are not active, so a level can be checked asleep.
  std::string GeometryError() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Maps a point of the collider's object space into the frame of the body it is built on.
  struct ShapeFrame {
    Vec2 origin{};
    float cos = 1.0f;
    float sin = 0.0f;
    Vec2 scale{1.0f, 1.0f};

    Vec2 Apply(Vec2 local) const;
    float ScaleRadius(float radius) const;
  };
  struct Shape {
    enum class Kind { Polygon, Circle, Edge };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon: convex, counter-clockwise; edge: its two ends
    float radius = 0.0f;       // circle radius, or edge radius
  };

  // Adds the collider's shapes in the body's frame; returns an empty string or the reason the
  // geometry cannot be built, naming the field ("size (0, 1) makes a side shorter than 0.005").
  virtual std::string BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const = 0;
  // True when having no shape is a legal, quiet state (an edge line still waiting for its points).
  virtual bool MayHaveNoShape() const { return false; }
  // The shapes of BuildShapes, checked as Box2D will see them; the reason when they cannot be built.
  std::string CheckedShapes(const ShapeFrame& frame, std::vector<Shape>& shapes) const;
  // Call when a field that shapes the geometry changed.
  void MarkShapeDirty();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  PhysicsWorld* World();
  // Rebuilds when dirty, when its body changed, or when its object moved relative to its body.
  void Sync();
  void Build();
  void DestroyFixtures();
  // The body was destroyed under the collider: its fixtures went with it.
  void ForgetFixtures();
  void ForgetWorld();
  void RemixContacts();
  Rigidbody2D* ResolveBody() const;
  ShapeFrame ComputeFrame(const Rigidbody2D* body) const;
  std::uint64_t ComputeStamp(const Rigidbody2D* body) const;

  PhysicsWorld* world_ = nullptr;
  std::uint32_t id_ = 0;
  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;

  Rigidbody2D* body_ = nullptr;  // attached component, or null on the static body
  // Where the last build went, also when its geometry was refused: what moves are measured against.
  Handle<Rigidbody2D> target_;
  bool targetIsBody_ = false;
  b2Body* b2Body_ = nullptr;  // where the fixtures live
  std::vector<b2Fixture*> fixtures_;
  bool dirty_ = true;
  bool pending_ = false;
  std::uint64_t stamp_ = 0;
  std::uint64_t bodyGeneration_ = 0;
  ShapeFrame builtFrame_;
  std::uint64_t queryMark_ = 0;
};

}  // namespace engine
