// Collider geometry: everything Box2D would abort on is refused with a clear error, and outlines
// that Box2D cannot take whole are split into convex pieces of the same area.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/Geometry2D.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

// Feeds colliders bad and good outlines through the running engine and reads back the shape count,
// the log and the body's mass. The bad cases come from a table whose rows build their own
// collider; each is crossed with two body types, must leave no shapes and one error, and must
// build once repaired. The good polygons are judged by mass, since at unit density the mass equals
// the area covered. The last tests check scale, offset and mirroring, then call the splitter
// directly without any object.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Infinity passes a plain greater-than-zero test and NaN makes such comparisons false, so the two
// stand for different ways a range check can be fooled.
constexpr float kInf = std::numeric_limits<float>::infinity();

// One row of the refusal table. The maker adds the collider to an object that already has its
// body, and may change the transform first, which is how the scale cases are set up.
struct BadGeometry {
  const char* name;
  std::function<Collider2D*(GameObject*)> make;
  const char* reason;  // part of the logged error
};

Collider2D* Box(GameObject* o, Vec2 size) {
  auto* c = o->AddComponent<BoxCollider2D>();
  c->SetSize(size);
  return c;
}
Collider2D* Circle(GameObject* o, float radius) {
  auto* c = o->AddComponent<CircleCollider2D>();
  c->SetRadius(radius);
  return c;
}
Collider2D* Polygon(GameObject* o, std::vector<Vec2> points) {
  auto* c = o->AddComponent<PolygonCollider2D>();
  c->SetPoints(std::move(points));
  return c;
}
Collider2D* Edge(GameObject* o, std::vector<Vec2> points, float radius = 0.0f) {
  auto* c = o->AddComponent<EdgeCollider2D>();
  c->SetPoints(std::move(points));
  c->SetEdgeRadius(radius);
  return c;
}

// The table is a function-local static, so it is built on the first call. The suite below is
// instantiated during static initialization and can therefore use it without depending on the
// order of globals.
const std::vector<BadGeometry>& BadCases() {
  static const std::vector<BadGeometry> cases = {
      {"BoxOfZeroSize", [](GameObject* o) { return Box(o, {0.0f, 1.0f}); }, "size (0, 1) must be positive"},
      {"BoxOfNegativeSize", [](GameObject* o) { return Box(o, {-1.0f, 1.0f}); }, "must be positive"},
      {"BoxNotANumber", [](GameObject* o) { return Box(o, {kNaN, 1.0f}); }, "must be positive and finite"},
      {"BoxThinnerThanTheSlop", [](GameObject* o) { return Box(o, {0.004f, 1.0f}); }, "side shorter than 0.005"},
      {"BoxSqueezedByScale",
       [](GameObject* o) {
         // The scale is set before the collider exists. A good 1 by 1 box then gets a side of 1 *
         // 0.001 = 0.001, under the 0.005 limit, so the scaled size is what counts.
         o->GetTransform().SetLocalScale({0.001f, 1.0f, 1.0f});
         return Box(o, {1.0f, 1.0f});
       },
       "at scale (0.001, 1) makes a side shorter"},
      {"CircleOfZeroRadius", [](GameObject* o) { return Circle(o, 0.0f); }, "radius 0 must be positive"},
      {"CircleOfNegativeRadius", [](GameObject* o) { return Circle(o, -1.0f); }, "must be positive"},
      {"CircleInfinite", [](GameObject* o) { return Circle(o, kInf); }, "must be positive and finite"},
      {"CircleTooSmall", [](GameObject* o) { return Circle(o, 0.001f); }, "smaller than 0.005"},
      {"PolygonOfTwoPoints", [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 0}}); }, "needs at least 3 points"},
      {"PolygonWithARepeatedPoint",
       [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}); },
       "points 0 and 3 are closer than 0.005"},
      {"PolygonWithPointsTooClose",
       [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 0}, {1.003f, 0.001f}, {0, 1}}); },
       "points 1 and 2 are closer than 0.005"},
      {"PolygonCollinear", [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}); }, "one line"},
      {"PolygonFoldingBack",
       [](GameObject* o) { return Polygon(o, {{0, 0}, {2, 0}, {1, 0}, {1, 1}}); },
       "folds back on itself"},
      {"PolygonCrossingItself",
       [](GameObject* o) { return Polygon(o, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}); },
       "crosses itself"},
      {"PolygonNotANumber", [](GameObject* o) { return Polygon(o, {{0, 0}, {1, kNaN}, {0, 1}}); }, "not a finite"},
      {"PolygonSliver",
       [](GameObject* o) { return Polygon(o, {{0, 0}, {1000, 0}, {500, 0.003f}}); },
       "too little area"},
      {"PolygonFlattenedByScale",
       [](GameObject* o) {
         // A zero y scale drops the square's upper corners onto its lower ones: (0, 1) lands on
         // (0, 0). The unscaled points are valid, so the error has to mention the scale.
         o->GetTransform().SetLocalScale({1.0f, 0.0f, 1.0f});
         return Polygon(o, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
       },
       "points at scale (1, 0)"},
      {"EdgeOfOnePoint", [](GameObject* o) { return Edge(o, {{0, 0}}); }, "needs at least 2 points"},
      {"EdgeWithARepeatedPoint",
       [](GameObject* o) { return Edge(o, {{0, 0}, {1, 0}, {1, 0}, {2, 0}}); },
       "points 1 and 2 are closer than 0.005"},
      {"EdgeWithNegativeRadius", [](GameObject* o) { return Edge(o, {{0, 0}, {1, 0}}, -0.1f); }, "edge radius -0.1"},
      {"EdgeNotANumber", [](GameObject* o) { return Edge(o, {{0, 0}, {kInf, 0}}); }, "point 1 is not a finite"},
  };
  return cases;
}

class BadGeometryTest : public testsupport::PhysicsTest,
                        public ::testing::WithParamInterface<std::tuple<BadGeometry, BodyType>> {};

// Runs one bad collider on one body type, then repairs the same collider in place. The repair half
// shows that a refusal is not permanent.
TEST_P(BadGeometryTest, IsRefusedWithAnErrorAndTheStepGoesOn) {
  const auto& [bad, type] = GetParam();
  physics_testing::MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  // The parent is there for the path check further down, where the error must name the object as
  // Level/Prop and not just Prop.
  GameObject* object = Eng().CreateObject("Level");
  object = Eng().CreateObject("Prop", object);
  object->GetTransform().SetPosition(Vec2{0.0f, 2.0f});
  object->AddComponent<Rigidbody2D>()->SetType(type);
  Collider2D* collider = bad.make(object);
  Driver().RunFrames(5);

  EXPECT_EQ(collider->ShapeCount(), 0u);
  // Five frames have run by now, so a count of exactly 1 also proves that the error is not
  // repeated on each step.
  EXPECT_EQ(log_.Count(LogLevel::Error, "the collider is not built"), 1) << log_.Dump();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, bad.reason)) << log_.Dump();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "on Level/Prop: ")) << log_.Dump();
  // The body still works, and the collider builds once given good data.
  EXPECT_GT(Body(object)->Mass(), 0.0f);
  // Two rows changed the scale, to 0.001 in x and to 0 in y. Without this reset the good sizes and
  // points below would be refused again.
  object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  // The table hands back a base pointer, so the casts find the real type. One of the four matches
  // and the others yield null and do nothing.
  if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) box->SetSize({1.0f, 1.0f});
  if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) circle->SetRadius(0.5f);
  if (auto* polygon = dynamic_cast<PolygonCollider2D*>(collider)) polygon->SetPoints({{0, 0}, {1, 0}, {0, 1}});
  if (auto* edge = dynamic_cast<EdgeCollider2D*>(collider)) {
    edge->SetPoints({{0, 0}, {1, 0}});
    // The negative-radius row left -0.1 behind, so good points alone would not repair that edge.
    edge->SetEdgeRadius(0.0f);
  }
  // No frame has run since the repair, so the new shapes must be there as soon as the count is
  // asked for.
  EXPECT_GT(collider->ShapeCount(), 0u);
  Driver().RunFrames(5);
}

// Combine pairs each row with both body types, so a new row in the table brings two tests with it.
INSTANTIATE_TEST_SUITE_P(Cases, BadGeometryTest,
                         ::testing::Combine(::testing::ValuesIn(BadCases()),
                                            ::testing::Values(BodyType::Dynamic, BodyType::Static)),
                         [](const auto& info) {
                           // Test names must be unique within a suite, and the body type suffix
                           // keeps the two runs of a row apart.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == BodyType::Dynamic ? "_Dynamic" : "_Static");
                         });

class GeometryTest : public testsupport::PhysicsTest {};

TEST_F(GeometryTest, CollidersWithoutABodyAreRefusedToo) {
  GameObject* object = Eng().CreateObject("Loose");
  auto* collider = object->AddComponent<PolygonCollider2D>();
  // The sides (0, 0)-(1, 1) and (1, 0)-(0, 1) meet at (0.5, 0.5), away from any corner.
  collider->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  Driver().RunFrames(2);
  EXPECT_EQ(collider->ShapeCount(), 0u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "PolygonCollider2D on Loose: points: the outline crosses itself"));
}

struct GoodPolygon {
  const char* name;
  std::vector<Vec2> points;
  // Positive for either winding, as it is compared with a mass.
  float area;
  // A lower bound, so the splitter may cut differently without failing the test. Twelve corners
  // make 10 triangles and a piece of eight corners holds 6, hence at least 2 pieces.
  std::size_t minPieces;
};

class GoodPolygonTest : public testsupport::PhysicsTest, public ::testing::WithParamInterface<GoodPolygon> {};

// Puts the corners on a circle, starting at (radius, 0). Clockwise order comes from negating the
// angle, so both windings give the same outline for a given number of sides.
std::vector<Vec2> RegularPolygon(int sides, float radius, bool clockwise) {
  std::vector<Vec2> points;
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(clockwise ? -i : i) / static_cast<float>(sides);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

// Adds up one triangle per side, each with two edges of length radius and the angle 2 * pi / sides
// between them. Twelve sides at radius 1 give 0.5 * 12 * sin(30 degrees) = 3.
float RegularArea(int sides, float radius) {
  return 0.5f * static_cast<float>(sides) * radius * radius * std::sin(2.0f * kPi / static_cast<float>(sides));
}

// Alternates outer corners at radius 2 with inner ones at 0.8. Five tips give ten corners 36
// degrees apart; the inner ones are notches, so the outline cannot be a single convex piece.
std::vector<Vec2> Star(int tips) {
  std::vector<Vec2> points;
  for (int i = 0; i < 2 * tips; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
    const float r = i % 2 == 0 ? 2.0f : 0.8f;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

TEST_P(GoodPolygonTest, IsSplitIntoConvexPiecesOfTheSameArea) {
  const GoodPolygon& p = GetParam();
  GameObject* object = Eng().CreateObject("Piece");
  object->AddComponent<Rigidbody2D>();
  auto* collider = object->AddComponent<PolygonCollider2D>();
  collider->SetPoints(p.points);
  EXPECT_GE(collider->ShapeCount(), p.minPieces);
  // At 1 kg per square metre the mass is the area the pieces cover.
  EXPECT_NEAR(Body(object)->Mass(), p.area, p.area * 1e-4f);
  // Splitting, reversing a clockwise outline and dropping collinear points are all normal work and
  // must not log anything.
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
  // The cast relies on the polygon collider being the body's sole source of fixtures. Eight is
  // Box2D's default limit on polygon corners.
  for (b2Fixture* f = Body(object)->Box2DBody()->GetFixtureList(); f != nullptr; f = f->GetNext())
    EXPECT_LE(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodPolygonTest,
    ::testing::Values(GoodPolygon{"Triangle", {{0, 0}, {2, 0}, {0, 1}}, 1.0f, 1},
                      GoodPolygon{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, 1},
                      GoodPolygon{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f, 2},
                      GoodPolygon{"TwelveSides", RegularPolygon(12, 1.0f, false), RegularArea(12, 1.0f), 2},
                      GoodPolygon{"FortySidesClockwise", RegularPolygon(40, 1.5f, true), RegularArea(40, 1.5f), 6},
                      GoodPolygon{"Star", Star(5), 10.0f * 0.5f * 2.0f * 0.8f * std::sin(kPi / 5.0f), 2},
                      GoodPolygon{"CollinearPointsDropped", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The box keeps its default size, and the expected mass of 2 * 3 = 6 follows from that being 1 by
// 1. The offset is scaled too: 1 * 2 puts the centre of mass at x = 2.
TEST_F(GeometryTest, ScaleAndOffsetApplyToTheShape) {
  GameObject* object = Eng().CreateObject("Scaled");
  object->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
  auto* body = object->AddComponent<Rigidbody2D>();
  auto* box = object->AddComponent<BoxCollider2D>();
  box->SetOffset({1.0f, 0.0f});
  EXPECT_NEAR(body->Mass(), 6.0f, 1e-4f);
  EXPECT_NEAR(body->CenterOfMass().x, 2.0f, 1e-5f);

  // Mirrored: same area, the winding is put right.
  object->GetTransform().SetLocalScale({-2.0f, 3.0f, 1.0f});
  // Passes the changed scale to the physics side without running a frame, so gravity and motion
  // stay out of the checks that follow.
  World().SyncTransforms();
  EXPECT_EQ(box->ShapeCount(), 1u);
  EXPECT_NEAR(body->Mass(), 6.0f, 1e-4f);
  EXPECT_NEAR(body->CenterOfMass().x, -2.0f, 1e-5f);
}

TEST_F(GeometryTest, SplitterKeepsEveryPieceWithinBox2DLimits) {
  // A wavy outline with many nearly collinear points; dropping those costs a sliver of area.
  std::vector<Vec2> outline;
  // Runs left to right along the top, 61 points from x = 0 to 6. The two corners added next close
  // it along the bottom, which makes the outline clockwise.
  for (int i = 0; i <= 60; ++i) outline.push_back({0.1f * i, 1.0f + 0.01f * std::sin(0.7f * i)});
  outline.push_back({6.0f, 0.0f});
  outline.push_back({0.0f, 0.0f});
  std::vector<std::vector<Vec2>> pieces;
  ASSERT_EQ(geometry2d::SplitIntoConvexPieces(outline, pieces), "");
  double area = 0.0;
  for (const auto& piece : pieces) {
    EXPECT_EQ(geometry2d::CheckConvexPiece(piece), "");
    // Summed without taking absolute values, so a piece with reversed winding would subtract and
    // spoil the total. The outline itself is clockwise, which is why its area needs abs below.
    area += geometry2d::SignedArea(piece);
  }
  EXPECT_NEAR(area, std::abs(geometry2d::SignedArea(outline)), 1e-2);
}

}  // namespace
