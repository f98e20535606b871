#pragma once
// Small physics scenes for the tests and the benchmark, built the same way in both, and a level-like
// scene that can also be built straight in Box2D to compare our step against the raw one.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;

namespace engine::physics_testing {

// Records what a component hears from the physics world.
class ContactRecorder : public Component {
 public:
  struct Event {
    std::string hook;  // "Enter", "Stay", "Exit", "TriggerEnter", ...
    std::int64_t frame = 0;
    Collision2D collision;
  };

  void OnCollisionEnter2D(const Collision2D& c) override { Record("Enter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Record("Stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Record("Exit", c); }
  void OnTriggerEnter2D(const Collision2D& c) override { Record("TriggerEnter", c); }
  void OnTriggerStay2D(const Collision2D& c) override { Record("TriggerStay", c); }
  void OnTriggerExit2D(const Collision2D& c) override { Record("TriggerExit", c); }

  int Count(const std::string& hook) const;
  // The first event of that hook, or null.
  const Event* First(const std::string& hook) const;

  std::vector<Event> events;

 private:
  void Record(const char* hook, const Collision2D& c);
};

// Counts contacts without keeping them: what a game component costs at least.
class ContactCounter : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
  void OnCollisionStay2D(const Collision2D&) override { ++stays; }
  void OnCollisionExit2D(const Collision2D&) override { ++exits; }
  int enters = 0;
  int stays = 0;
  int exits = 0;
};

// A box collider on an object without a body: it sits on the world's static body.
GameObject* MakeStaticBox(Engine& engine, std::string name, Vec2 center, Vec2 size, float rotationDegrees = 0.0f);
GameObject* MakeBox(Engine& engine, std::string name, Vec2 center, Vec2 size, BodyType type = BodyType::Dynamic);
GameObject* MakeCircle(Engine& engine, std::string name, Vec2 center, float radius, BodyType type = BodyType::Dynamic);
// An edge collider on a body at `position`; the points are in the object's space.
GameObject* MakeEdgeLine(Engine& engine, std::string name, std::vector<Vec2> points, float edgeRadius,
                         BodyType type = BodyType::Dynamic, Vec2 position = {});
// `count` points evenly spaced from `from` to `to`.
std::vector<Vec2> StraightLine(Vec2 from, Vec2 to, int count);

// The level-like scene: a ground and two walls without bodies, 8 static ledges, 24 boxes, 24
// circles, a drawn line of 40 points, a pendulum on a motor hinge to the world, and a bar turned by
// a motor hinge on a static hub: 60 bodies. Every moving body carries a ContactCounter. Returns the
// number of bodies.
int BuildLevelLikeScene(Engine& engine);
// The same shapes, masses and joints straight in Box2D.
int BuildLevelLikeScene(b2World& world);

}  // namespace engine::physics_testing
