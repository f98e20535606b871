/*
 * Builds small physics scenes through the engine's components, and one larger scene either through
 * those components or directly in Box2D. The Make functions create an object, place it, then
 * attach its body and collider. Both BuildLevelLikeScene overloads read one shared layout, so a
 * change to its numbers reaches the two builds together, while fixed details such as the hub
 * radius are written in each. Both add to a body count as they go and leave out the ground and
 * walls. ContactRecorder separately stores each hook call with its frame number for later lookup.
 */
#include "engine/physics/testing/PhysicsSceneBuilder.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::physics_testing {

int ContactRecorder::Count(const std::string& hook) const {
  int n = 0;
  for (const Event& e : events) n += e.hook == hook ? 1 : 0;
  return n;
}

// The pointer leads into the events vector, so it holds only until the vector changes: a later
// Record may reallocate the storage and leave it dangling.
const ContactRecorder::Event* ContactRecorder::First(const std::string& hook) const {
  for (const Event& e : events)
    if (e.hook == hook) return &e;
  return nullptr;
}

void ContactRecorder::Record(const char* hook, const Collision2D& c) {
  events.push_back({hook, GetEngine().GetTime().FrameCount(), c});
}

GameObject* MakeStaticBox(Engine& engine, std::string name, Vec2 center, Vec2 size, float rotationDegrees) {
  GameObject* object = engine.CreateObject(std::move(name));
  object->GetTransform().SetPosition(center);
  object->GetTransform().SetRotation(rotationDegrees);
  object->AddComponent<BoxCollider2D>()->SetSize(size);
  return object;
}

GameObject* MakeBox(Engine& engine, std::string name, Vec2 center, Vec2 size, BodyType type) {
  GameObject* object = engine.CreateObject(std::move(name));
  object->GetTransform().SetPosition(center);
  object->AddComponent<Rigidbody2D>()->SetType(type);
  object->AddComponent<BoxCollider2D>()->SetSize(size);
  return object;
}

GameObject* MakeCircle(Engine& engine, std::string name, Vec2 center, float radius, BodyType type) {
  GameObject* object = engine.CreateObject(std::move(name));
  object->GetTransform().SetPosition(center);
  object->AddComponent<Rigidbody2D>()->SetType(type);
  object->AddComponent<CircleCollider2D>()->SetRadius(radius);
  return object;
}

GameObject* MakeEdgeLine(Engine& engine, std::string name, std::vector<Vec2> points, float edgeRadius, BodyType type,
                         Vec2 position) {
  GameObject* object = engine.CreateObject(std::move(name));
  object->GetTransform().SetPosition(position);
  object->AddComponent<Rigidbody2D>()->SetType(type);
  auto* edge = object->AddComponent<EdgeCollider2D>();
  edge->SetPoints(std::move(points));
  edge->SetEdgeRadius(edgeRadius);
  return object;
}

std::vector<Vec2> StraightLine(Vec2 from, Vec2 to, int count) {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) {
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    points.push_back(from + (to - from) * t);
  }
  return points;
}

namespace {

// The level-like scene, described once and built twice.
struct SceneLayout {
  struct Box {
    Vec2 center;
    Vec2 size;
    float rotationDegrees;
  };
  struct Ball {
    Vec2 center;
    float radius;
  };
  std::vector<Box> fixedParts;  // ground and walls, on the static body
  std::vector<Box> ledges;      // static bodies
  std::vector<Box> boxes;       // dynamic
  std::vector<Ball> balls;      // dynamic
  std::vector<Vec2> line;       // dynamic edge line, world points
  float lineRadius = 0.1f;
  float lineMass = 40.0f;
  Box pendulum;  // dynamic, hinged to the world at its top
  Vec2 pendulumPivot;
  JointMotor2D pendulumMotor{45.0f, 50.0f};
  Vec2 hub;  // static body, radius 0.2
  Box bar;   // dynamic, hinged to the hub at its centre
  JointMotor2D barMotor{-90.0f, 1000.0f};
};

const SceneLayout& Layout() {
  // The lambda runs on the first call only, and the result is const and lives until the program
  // ends, so the returned reference stays valid and both builders see identical values.
  static const SceneLayout layout = [] {
    SceneLayout s;
    // The ground's top face lies at y = 0 and the walls' inner faces at x = -6 and x = 6, so
    // everything placed below starts inside this open-topped pit.
    s.fixedParts = {{{0.0f, -0.5f}, {12.0f, 1.0f}, 0.0f},
                    {{-6.5f, 8.0f}, {1.0f, 18.0f}, 0.0f},
                    {{6.5f, 8.0f}, {1.0f, 18.0f}, 0.0f}};
    // Two rows of four: i % 4 picks the column and i / 4 the row. For i = 5, x is -1.5, y is 5.0
    // and the tilt is -12 degrees. As a row has an even number of ledges, both ledges in a column
    // tilt the same way.
    for (int i = 0; i < 8; ++i) {
      const float x = -4.5f + 3.0f * static_cast<float>(i % 4);
      const float y = 2.5f + 2.5f * static_cast<float>(i / 4);
      s.ledges.push_back({{x, y}, {1.6f, 0.2f}, i % 2 == 0 ? 12.0f : -12.0f});
    }
    // Four rows of six, spaced 1.6 across and 0.8 up. With sides of 0.5 the boxes start without
    // touching each other, and their top row, centred at y = 9.4, stays below the lowest balls at
    // 10.5.
    for (int i = 0; i < 24; ++i)
      s.boxes.push_back(
          {{-4.0f + 1.6f * static_cast<float>(i % 6), 7.0f + 0.8f * static_cast<float>(i / 6)}, {0.5f, 0.5f}, 0.0f});
    for (int i = 0; i < 24; ++i)
      s.balls.push_back({{-3.6f + 1.5f * static_cast<float>(i % 6), 10.5f + 0.7f * static_cast<float>(i / 6)}, 0.25f});
    // Dividing by 39 rather than 40 makes t reach exactly 1 at the last point, so the line runs
    // from x = -2.5 to x = 2.5. The order of the points matters, since neighbours become edges.
    for (int i = 0; i < 40; ++i) {
      const float t = static_cast<float>(i) / 39.0f;
      s.line.push_back({-2.5f + 5.0f * t, 14.0f + 0.3f * std::sin(t * 6.0f)});
    }
    s.pendulum = {{-3.0f, 15.25f}, {0.3f, 1.5f}, 0.0f};
    // The pivot is the middle of the pendulum's top side: centre 15.25 plus half the height, 0.75,
    // gives 16.0. Move one and the other has to follow.
    s.pendulumPivot = {-3.0f, 16.0f};
    s.hub = {3.0f, 15.5f};
    s.bar = {{3.0f, 15.5f}, {2.0f, 0.2f}, 0.0f};
    return s;
  }();
  return layout;
}

}  // namespace

int BuildLevelLikeScene(Engine& engine) {
  const SceneLayout& s = Layout();
  int bodies = 0;
  for (const auto& part : s.fixedParts) MakeStaticBox(engine, "Ground", part.center, part.size, part.rotationDegrees);
  for (const auto& ledge : s.ledges) {
    GameObject* o = MakeBox(engine, "Ledge", ledge.center, ledge.size, BodyType::Static);
    // MakeBox takes no angle, so the tilt is applied to the finished object.
    o->GetTransform().SetRotation(ledge.rotationDegrees);
    ++bodies;
  }
  for (const auto& box : s.boxes) {
    MakeBox(engine, "Box", box.center, box.size)->AddComponent<ContactCounter>();
    ++bodies;
  }
  for (const auto& ball : s.balls) {
    MakeCircle(engine, "Ball", ball.center, ball.radius)->AddComponent<ContactCounter>();
    ++bodies;
  }
  GameObject* line = MakeEdgeLine(engine, "Line", s.line, s.lineRadius);
  line->AddComponent<ContactCounter>();
  // The mass is set outright from the layout, and the raw build passes the same figure to
  // SetMassData.
  line->GetComponent<Rigidbody2D>()->SetMass(s.lineMass);
  ++bodies;

  GameObject* pendulum = MakeBox(engine, "Pendulum", s.pendulum.center, s.pendulum.size);
  pendulum->AddComponent<ContactCounter>();
  auto* swing = pendulum->AddComponent<HingeJoint2D>();
  // The anchor is an offset from the pendulum's centre, here (0, 0.75). Plain subtraction is
  // enough because the pendulum starts unrotated.
  swing->SetAnchor(s.pendulumPivot - s.pendulum.center);
  swing->SetUseMotor(true);
  swing->SetMotor(s.pendulumMotor);
  ++bodies;

  GameObject* hub = MakeCircle(engine, "Hub", s.hub, 0.2f, BodyType::Static);
  ++bodies;
  GameObject* bar = MakeBox(engine, "Bar", s.bar.center, s.bar.size);
  bar->AddComponent<ContactCounter>();
  ++bodies;
  // The hinge lives on the hub and names the bar as its partner, so the bar must already exist
  // with its body. No anchor is set; hub and bar share the centre (3, 15.5).
  auto* turn = hub->AddComponent<HingeJoint2D>();
  turn->SetConnectedBody(bar->GetComponent<Rigidbody2D>());
  turn->SetUseMotor(true);
  turn->SetMotor(s.barMotor);
  // Comes after every transform set above, including the ledge tilts applied once their colliders
  // were in place.
  PhysicsWorld::Of(engine).SyncTransforms();
  return bodies;
}

int BuildLevelLikeScene(b2World& world) {
  const SceneLayout& s = Layout();
  int bodies = 0;
  const auto boxShape = [](Vec2 size) {
    b2PolygonShape shape;
    // SetAsBox expects half extents, so a 1.6 by 0.2 ledge passes 0.8 and 0.1.
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    return shape;
  };
  const auto makeBody = [&world](b2BodyType type, Vec2 at, float degrees) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    def.angle = DegToRad(degrees);
    return world.CreateBody(&def);
  };
  // One definition is reused for all fixtures. CreateFixture clones the shape, so pointing at a
  // loop-local shape is fine, but the pointer dangles afterwards and must be set again before each
  // CreateFixture.
  b2FixtureDef fixture;
  fixture.density = 1.0f;
  fixture.friction = 0.4f;

  // This body stays at the origin without rotation, so its local coordinates equal world
  // coordinates. The part centres below and the pendulum's pivot rely on that.
  b2Body* ground = makeBody(b2_staticBody, {}, 0.0f);
  for (const auto& part : s.fixedParts) {
    b2PolygonShape shape;
    shape.SetAsBox(part.size.x * 0.5f, part.size.y * 0.5f, b2Vec2(part.center.x, part.center.y),
                   DegToRad(part.rotationDegrees));
    fixture.shape = &shape;
    ground->CreateFixture(&fixture);
  }
  for (const auto& ledge : s.ledges) {
    b2PolygonShape shape = boxShape(ledge.size);
    fixture.shape = &shape;
    makeBody(b2_staticBody, ledge.center, ledge.rotationDegrees)->CreateFixture(&fixture);
    ++bodies;
  }
  for (const auto& box : s.boxes) {
    b2PolygonShape shape = boxShape(box.size);
    fixture.shape = &shape;
    makeBody(b2_dynamicBody, box.center, 0.0f)->CreateFixture(&fixture);
    ++bodies;
  }
  for (const auto& ball : s.balls) {
    b2CircleShape shape;
    shape.m_radius = ball.radius;
    fixture.shape = &shape;
    makeBody(b2_dynamicBody, ball.center, 0.0f)->CreateFixture(&fixture);
    ++bodies;
  }
  {
    b2Body* line = makeBody(b2_dynamicBody, {}, 0.0f);
    b2FixtureDef edgeFixture = fixture;
    // With zero density the edges contribute no mass and adding them does not trigger a mass
    // recalculation; the mass data is set by hand once all are attached.
    edgeFixture.density = 0.0f;
    double length = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    // Starts at 1 because each edge joins a point to the one before it: 40 points make 39 edges.
    // The same pass sums edge midpoints weighted by length, which the division by total length
    // turns into the centre of mass.
    for (std::size_t i = 1; i < s.line.size(); ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided(b2Vec2(s.line[i - 1].x, s.line[i - 1].y), b2Vec2(s.line[i].x, s.line[i].y));
      edge.m_radius = s.lineRadius;
      edgeFixture.shape = &edge;
      line->CreateFixture(&edgeFixture);
      const double l = Distance(s.line[i - 1], s.line[i]);
      length += l;
      cx += l * 0.5 * (s.line[i - 1].x + s.line[i].x);
      cy += l * 0.5 * (s.line[i - 1].y + s.line[i].y);
    }
    cx /= length;
    cy /= length;
    double inertia = 0.0;
    for (std::size_t i = 1; i < s.line.size(); ++i) {
      const double l = Distance(s.line[i - 1], s.line[i]);
      const double mx = 0.5 * (s.line[i - 1].x + s.line[i].x) - cx;
      const double my = 0.5 * (s.line[i - 1].y + s.line[i].y) - cy;
      // Each edge counts as a thin rod holding its share of the mass by length: l * l / 12 about
      // its own middle, plus the squared distance to the common centre. Two straight edges of
      // length 2 with total mass 40 give 2 * 20 * (4 / 12 + 1) = 53.3, the same as one rod of
      // length 4.
      inertia += s.lineMass * l / length * (l * l / 12.0 + mx * mx + my * my);
    }
    b2MassData mass;
    mass.mass = s.lineMass;
    mass.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    // Box2D wants the inertia about the body's origin and subtracts the centre's share itself, so
    // mass times squared distance is added here. Without it the line, about 14 units above the
    // origin, would get a wrong, negative inertia.
    mass.I = static_cast<float>(inertia + s.lineMass * (cx * cx + cy * cy));
    line->SetMassData(&mass);
    ++bodies;
  }
  {
    b2PolygonShape shape = boxShape(s.pendulum.size);
    fixture.shape = &shape;
    b2Body* pendulum = makeBody(b2_dynamicBody, s.pendulum.center, 0.0f);
    pendulum->CreateFixture(&fixture);
    b2RevoluteJointDef joint;
    joint.bodyA = ground;
    joint.bodyB = pendulum;
    joint.localAnchorA.Set(s.pendulumPivot.x, s.pendulumPivot.y);
    // GetLocalPoint takes a world point; anchor A qualifies only because the ground sits at the
    // origin. The result is (0, 0.75).
    joint.localAnchorB = pendulum->GetLocalPoint(joint.localAnchorA);
    joint.enableMotor = true;
    // Box2D takes radians per second, so the layout's 45 becomes about 0.785.
    joint.motorSpeed = DegToRad(s.pendulumMotor.motorSpeed);
    joint.maxMotorTorque = s.pendulumMotor.maxMotorTorque;
    world.CreateJoint(&joint);
    ++bodies;
  }
  {
    b2CircleShape hubShape;
    hubShape.m_radius = 0.2f;
    fixture.shape = &hubShape;
    b2Body* hub = makeBody(b2_staticBody, s.hub, 0.0f);
    hub->CreateFixture(&fixture);
    b2PolygonShape barShape = boxShape(s.bar.size);
    fixture.shape = &barShape;
    b2Body* bar = makeBody(b2_dynamicBody, s.bar.center, 0.0f);
    bar->CreateFixture(&fixture);
    b2RevoluteJointDef joint;
    joint.bodyA = hub;
    joint.bodyB = bar;
    joint.localAnchorA.SetZero();
    joint.localAnchorB = bar->GetLocalPoint(hub->GetPosition());
    joint.enableMotor = true;
    joint.motorSpeed = DegToRad(s.barMotor.motorSpeed);
    joint.maxMotorTorque = s.barMotor.maxMotorTorque;
    world.CreateJoint(&joint);
    // Hub and bar together, which brings the total to 60.
    bodies += 2;
  }
  return bodies;
}

}  // namespace engine::physics_testing
