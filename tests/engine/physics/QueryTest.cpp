// Point, circle and ray queries: one hit per collider, triggers included, exact shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_testing::MakeBox;
using physics_testing::MakeCircle;
using physics_testing::MakeEdgeLine;
using physics_testing::MakeStaticBox;
using physics_testing::StraightLine;

namespace {

class QueryTest : public testsupport::PhysicsTest {
 protected:
  void SetUp() override {
    World().SetGravity({0.0f, 0.0f});
    // A 40-sided disc (several Box2D polygons) around the origin.
    disc_ = Eng().CreateObject("Disc");
    disc_->AddComponent<Rigidbody2D>()->SetType(BodyType::Static);
    std::vector<Vec2> points;
    for (int i = 0; i < 40; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 40.0f;
      points.push_back({std::cos(a), std::sin(a)});
    }
    disc_->AddComponent<PolygonCollider2D>()->SetPoints(points);
    // The drawing surface: a trigger over everything.
    surface_ = MakeStaticBox(Eng(), "Surface", {0.0f, 0.0f}, {20.0f, 20.0f});
    ColliderOf(surface_)->SetIsTrigger(true);
    // A line of many segments with a radius, crossing the disc.
    line_ = MakeEdgeLine(Eng(), "Line", StraightLine({-3.0f, 0.0f}, {3.0f, 0.0f}, 30), 0.1f, BodyType::Kinematic);
    ball_ = MakeCircle(Eng(), "Ball", {4.0f, 0.0f}, 0.5f, BodyType::Kinematic);
  }

  static int CountOf(const std::vector<Collider2D*>& found, GameObject* object) {
    return static_cast<int>(std::count(found.begin(), found.end(), object->GetComponent<Collider2D>()));
  }

  GameObject* disc_ = nullptr;
  GameObject* surface_ = nullptr;
  GameObject* line_ = nullptr;
  GameObject* ball_ = nullptr;
};

TEST_F(QueryTest, PointQueryReturnsEachColliderUnderThePointOnce) {
  ASSERT_GT(ColliderOf(disc_)->ShapeCount(), 1u);
  ASSERT_GT(ColliderOf(line_)->ShapeCount(), 1u);
  // The centre: inside several disc pieces' bounds, on a joint between two line segments.
  const auto found = World().OverlapPointAll({-3.0f + 6.0f * 14.0f / 29.0f, 0.0f});
  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(CountOf(found, disc_), 1);
  EXPECT_EQ(CountOf(found, surface_), 1);
  EXPECT_EQ(CountOf(found, line_), 1);

  // Within the line's radius but off the disc; inside the disc's box but outside its outline.
  EXPECT_EQ(CountOf(World().OverlapPointAll({2.0f, 0.09f}), line_), 1);
  EXPECT_EQ(CountOf(World().OverlapPointAll({2.0f, 0.11f}), line_), 0);
  const auto corner = World().OverlapPointAll({0.95f, 0.95f});
  EXPECT_EQ(corner.size(), 1u);
  EXPECT_EQ(CountOf(corner, surface_), 1);
  EXPECT_TRUE(World().OverlapPointAll({50.0f, 50.0f}).empty());
}

TEST_F(QueryTest, CircleQueryReturnsEachOverlappingColliderOnce) {
  const auto found = World().OverlapCircleAll({0.0f, 0.5f}, 0.7f);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(CountOf(found, disc_), 1);
  EXPECT_EQ(CountOf(found, line_), 1);
  EXPECT_EQ(CountOf(found, surface_), 1);

  // Exact shapes, not bounds: a circle in the disc's bounding-box corner misses it.
  EXPECT_EQ(CountOf(World().OverlapCircleAll({1.0f, 1.0f}, 0.3f), disc_), 0);
  EXPECT_EQ(CountOf(World().OverlapCircleAll({3.4f, 0.0f}, 0.15f), ball_), 1);
  EXPECT_EQ(CountOf(World().OverlapCircleAll({3.4f, 0.0f}, 0.05f), ball_), 0);
  // Radius 0 is a point.
  EXPECT_EQ(CountOf(World().OverlapCircleAll({4.0f, 0.0f}, 0.0f), ball_), 1);
}

TEST_F(QueryTest, RayCastIsSortedByDistanceWithCollidersItStartsInFirst) {
  const auto hits = World().RaycastAll({-10.0f, 0.6f}, {1.0f, 0.0f}, 20.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, ColliderOf(surface_));
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].collider, ColliderOf(disc_));
  EXPECT_NEAR(hits[1].distance, 10.0f - 0.8f, 0.01f);
  EXPECT_NEAR(hits[1].normal.x, -0.8f, 0.05f);

  // Upwards through the disc, then across the line (Box2D's ray meets an edge's centre line).
  const auto up = World().RaycastAll({-0.5f, -5.0f}, {0.0f, 3.0f}, 20.0f);
  ASSERT_EQ(up.size(), 3u);
  EXPECT_EQ(up[0].collider, ColliderOf(surface_));
  EXPECT_EQ(up[1].collider, ColliderOf(disc_));
  EXPECT_NEAR(up[1].distance, 5.0f - std::sqrt(0.75f), 0.01f);
  EXPECT_EQ(up[2].collider, ColliderOf(line_));
  EXPECT_NEAR(up[2].distance, 5.0f, 1e-3f);
  EXPECT_NEAR(up[2].fraction, 0.25f, 1e-4f);
  EXPECT_NEAR(up[2].point.y, 0.0f, 1e-4f);
}

struct PointRay {
  const char* name;
  Vec2 direction;
  float distance;
};

class PointRayTest : public QueryTest, public ::testing::WithParamInterface<PointRay> {};

TEST_P(PointRayTest, GivesTheCollidersUnderTheOrigin) {
  // What the line drawing asks for: a ray of no direction, which Box2D would abort on.
  const auto hits = World().RaycastAll({0.0f, 0.5f}, GetParam().direction, GetParam().distance);
  ASSERT_EQ(hits.size(), 2u);
  for (const auto& hit : hits) {
    EXPECT_EQ(hit.point, (Vec2{0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
  }
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Rays, PointRayTest,
                         ::testing::Values(PointRay{"ZeroDirection", {0.0f, 0.0f}, 100.0f},
                                           PointRay{"ZeroDistance", {1.0f, 0.0f}, 0.0f},
                                           PointRay{"TooShortToMove", {1.0f, 0.0f}, 1e-30f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, BadQueriesAreRefusedWithAnError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(World().OverlapPointAll({nan, 0.0f}).empty());
  EXPECT_TRUE(World().OverlapCircleAll({0.0f, 0.0f}, -1.0f).empty());
  EXPECT_TRUE(World().RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, std::numeric_limits<float>::infinity()).empty());
  EXPECT_EQ(log_.Count(LogLevel::Error, "finite"), 3) << log_.Dump();
}

TEST_F(QueryTest, QueriesSeeMovesMadeSinceTheLastStep) {
  ball_->GetTransform().SetPosition(Vec2{8.0f, 8.0f});
  EXPECT_EQ(CountOf(World().OverlapPointAll({8.0f, 8.0f}), ball_), 1);
  ball_->SetActive(false);
  EXPECT_EQ(CountOf(World().OverlapPointAll({8.0f, 8.0f}), ball_), 0);
}

}  // namespace
