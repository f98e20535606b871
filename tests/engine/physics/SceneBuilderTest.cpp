// The benchmark compares our step against raw Box2D on the level-like scene: both builds must hold
// the same bodies, joints and masses, and play out alike.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

class SceneBuilderTest : public testsupport::PhysicsTest {};

// Box2D's contact list also holds pairs whose bounding boxes merely overlap, so the shapes' own
// touching flag decides what counts.
int TouchingContacts(b2World& world) {
  int n = 0;
  for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
  return n;
}

// Static bodies have mass 0 in Box2D and add nothing here.
double TotalMass(b2World& world) {
  double mass = 0.0;
  for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) mass += b->GetMass();
  return mass;
}

TEST_F(SceneBuilderTest, LevelLikeSceneIsTheSameInBothBuilds) {
  b2World raw(b2Vec2(0.0f, -9.81f));
  EXPECT_EQ(physics_testing::BuildLevelLikeScene(raw), 60);
  EXPECT_EQ(physics_testing::BuildLevelLikeScene(Eng()), 60);
  b2World& ours = World().Box2DWorld();
  EXPECT_EQ(ours.GetBodyCount(), raw.GetBodyCount());
  EXPECT_EQ(ours.GetJointCount(), raw.GetJointCount());
  EXPECT_EQ(ours.GetProxyCount(), raw.GetProxyCount());
  EXPECT_NEAR(TotalMass(ours), TotalMass(raw), 1e-3);

  int counted = 0;
  for (int step = 0; step < 50; ++step) {
    // The raw world has to advance by the same time and with the same iteration counts as one
    // frame of the engine, or the two scenes drift apart.
    raw.Step(0.02f, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    Driver().RunFrame();
    counted += TouchingContacts(ours);
  }
  EXPECT_GT(counted, 0);
  // The two runs need not match contact for contact: with 40 touching in the raw world, 0.25 * 40
  // + 2 allows a difference of 12. The 2 leaves some slack when few touch.
  EXPECT_NEAR(TouchingContacts(ours), TouchingContacts(raw), 0.25 * TouchingContacts(raw) + 2);
  int heard = 0;
  for (auto* counter : Eng().FindComponents<physics_testing::ContactCounter>()) heard += counter->stays;
  EXPECT_GT(heard, 0);
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

}  // namespace
