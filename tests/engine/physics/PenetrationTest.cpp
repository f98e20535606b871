// The start-of-play questions a level checker asks the world: the box around a collider, and which
// solid pairs were placed sinking into each other (as opposed to resting on each other).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_testing::MakeBox;
using physics_testing::MakeCircle;
using physics_testing::MakeStaticBox;

namespace {

class PenetrationTest : public testsupport::PhysicsTest {
 protected:
  void SetUp() override { World().SetGravity({0.0f, 0.0f}); }

  std::vector<std::string> PairNames(float minDepth = 0.05f, std::size_t maxPairs = 100) {
    std::vector<std::string> names;
    for (const Penetration2D& p : World().Penetrations(minDepth, maxPairs)) {
      std::string a = p.a->Owner().Name(), b = p.b->Owner().Name();
      if (b < a) std::swap(a, b);
      names.push_back(a + "+" + b);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PenetrationTest, BoundsAreTheBoxAroundTheShapesWhereTheyStand) {
  GameObject* box = MakeStaticBox(Eng(), "Box", {1.0f, 2.0f}, {2.0f, 4.0f}, 90.0f);
  Bounds2D bounds;
  ASSERT_TRUE(World().Bounds(*ColliderOf(box), bounds));
  EXPECT_NEAR(bounds.min.x, -1.0f, 1e-4f);
  EXPECT_NEAR(bounds.max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(bounds.min.y, 1.0f, 1e-4f);
  EXPECT_NEAR(bounds.max.y, 3.0f, 1e-4f);
  box->SetActive(false);
  EXPECT_FALSE(World().Bounds(*ColliderOf(box), bounds));
}

TEST_F(PenetrationTest, OnlyPairsThatSinkInWithADynamicBodyCount) {
  // Touching: a crate on the floor, a ball against a wall, two crates side by side.
  MakeStaticBox(Eng(), "Floor", {0.0f, -1.0f}, {20.0f, 1.0f});
  MakeBox(Eng(), "Resting", {-4.0f, 0.0f}, {1.0f, 1.0f});
  MakeStaticBox(Eng(), "Wall", {8.0f, 2.0f}, {1.0f, 4.0f});
  MakeCircle(Eng(), "Leaning", {7.0f, 2.0f}, 0.5f);
  MakeBox(Eng(), "Left", {-7.0f, 2.0f}, {1.0f, 1.0f});
  MakeBox(Eng(), "Right", {-6.0f, 2.0f}, {1.0f, 1.0f});
  // Sinking in: two crates half inside each other, a ball in the floor, a crate in a static post.
  MakeBox(Eng(), "CrateA", {0.0f, 3.0f}, {1.0f, 1.0f});
  MakeBox(Eng(), "CrateB", {0.5f, 3.0f}, {1.0f, 1.0f});
  MakeCircle(Eng(), "Sunk", {3.0f, -0.3f}, 0.5f);
  MakeStaticBox(Eng(), "Post", {-2.0f, 6.0f}, {1.0f, 1.0f});
  MakeBox(Eng(), "Impaled", {-2.2f, 6.2f}, {1.0f, 1.0f});
  // Not solid pairs: two static boxes in each other, a trigger, a pair told to pass through.
  MakeStaticBox(Eng(), "StaticA", {0.0f, 9.0f}, {1.0f, 1.0f});
  MakeStaticBox(Eng(), "StaticB", {0.3f, 9.0f}, {1.0f, 1.0f});
  GameObject* sensor = MakeBox(Eng(), "Sensor", {4.0f, 6.0f}, {1.0f, 1.0f});
  ColliderOf(sensor)->SetIsTrigger(true);
  MakeBox(Eng(), "Sensed", {4.2f, 6.0f}, {1.0f, 1.0f});
  GameObject* ghostA = MakeBox(Eng(), "GhostA", {-5.0f, 9.0f}, {1.0f, 1.0f});
  GameObject* ghostB = MakeBox(Eng(), "GhostB", {-4.8f, 9.0f}, {1.0f, 1.0f});
  World().IgnoreCollision(ColliderOf(ghostA), ColliderOf(ghostB));

  EXPECT_EQ(PairNames(), (std::vector<std::string>{"CrateA+CrateB", "Floor+Sunk", "Impaled+Post"}));
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

TEST_F(PenetrationTest, ACrowdIsReportedOnlyUpToTheBound) {
  for (int i = 0; i < 200; ++i) MakeBox(Eng(), "Crowd" + std::to_string(i), {0.01f * static_cast<float>(i), 0.0f}, {1.0f, 1.0f});
  EXPECT_EQ(World().Penetrations(0.05f, 5).size(), 5u);
}

}  // namespace
