// Riders: kinematic bodies below a moving body follow it exactly after every step, at its velocity,
// and push what they meet; below a static body, or when dynamic, they keep to the old rules.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_testing::MakeBox;

namespace {

enum class Carrier { Spinning, Sliding, Swinging };

struct RideCase {
  const char* name;
  Carrier carrier;
};

class RideTest : public testsupport::PhysicsTest, public ::testing::WithParamInterface<RideCase> {
 protected:
  // The carrier at the origin, its rider 1.5 to the right and 1 below, turned by 20 degrees.
  GameObject* MakeCarrier(Carrier kind) {
    GameObject* carrier = MakeBox(Eng(), "Carrier", {0.0f, 0.0f}, {0.4f, 0.4f},
                                  kind == Carrier::Sliding ? BodyType::Kinematic : BodyType::Dynamic);
    switch (kind) {
      case Carrier::Spinning:
        World().SetGravity({0.0f, 0.0f});
        Body(carrier)->SetAngularVelocity(90.0f);
        break;
      case Carrier::Sliding:
        Body(carrier)->SetVelocity({1.5f, -0.5f});
        Body(carrier)->SetAngularVelocity(-30.0f);
        break;
      case Carrier::Swinging: {
        // Hung from a pin 2 above, pushed sideways: it swings under gravity.
        auto* pin = carrier->AddComponent<HingeJoint2D>();
        pin->SetAnchor({0.0f, 2.0f});
        Body(carrier)->SetVelocity({3.0f, 0.0f});
        break;
      }
    }
    return carrier;
  }
};

TEST_P(RideTest, ARiderIsWhereItsObjectIsAfterEveryStepMovingAsTheCarrierDoes) {
  GameObject* carrier = MakeCarrier(GetParam().carrier);
  GameObject* rider = Eng().CreateObject("Rider", carrier);
  rider->GetTransform().SetLocalPosition({1.5f, -1.0f, 0.0f});
  rider->GetTransform().SetLocalRotation(20.0f);
  rider->AddComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
  rider->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});

  for (int frame = 0; frame < 100; ++frame) {
    SCOPED_TRACE(frame);
    Driver().RunFrame();
    const b2Body* c = Body(carrier)->Box2DBody();
    const b2Body* r = Body(rider)->Box2DBody();
    // Where the carrier's body says the rider's offset is: no lag behind it.
    const b2Vec2 expected = c->GetWorldPoint(b2Vec2(1.5f, -1.0f));
    EXPECT_NEAR(r->GetPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(r->GetPosition().y, expected.y, 1e-4f);
    EXPECT_NEAR(r->GetAngle(), c->GetAngle() + DegToRad(20.0f), 1e-5f);
    // Moving with it, so that the next step carries it as far.
    const b2Vec2 velocity = c->GetLinearVelocityFromWorldPoint(r->GetWorldCenter());
    EXPECT_NEAR(r->GetLinearVelocity().x, velocity.x, 1e-4f);
    EXPECT_NEAR(r->GetLinearVelocity().y, velocity.y, 1e-4f);
    EXPECT_FLOAT_EQ(r->GetAngularVelocity(), c->GetAngularVelocity());
  }
  // Its place under the carrier never changed.
  EXPECT_EQ(rider->GetTransform().LocalPosition(), (Vec3{1.5f, -1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(rider->GetTransform().LocalRotation(), 20.0f);
  EXPECT_GT(std::abs(Body(carrier)->Rotation()), 5.0f) << "the carrier did turn";
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Carriers, RideTest,
                         ::testing::Values(RideCase{"OnASpinningDynamicBody", Carrier::Spinning},
                                           RideCase{"OnASlidingKinematicBody", Carrier::Sliding},
                                           RideCase{"OnABodySwingingOnAHinge", Carrier::Swinging}),
                         [](const auto& info) { return std::string(info.param.name); });

class RiderTest : public testsupport::PhysicsTest {};

TEST_F(RiderTest, ARiderPushesWhatItMeetsAtTheCarriersSpeed) {
  World().SetGravity({0.0f, 0.0f});
  GameObject* carrier = MakeBox(Eng(), "Carrier", {0.0f, 0.0f}, {0.2f, 0.2f}, BodyType::Kinematic);
  GameObject* rider = Eng().CreateObject("Rider", carrier);
  rider->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  rider->AddComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
  rider->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  GameObject* crate = MakeBox(Eng(), "Crate", {2.0f, 0.0f}, {0.5f, 0.5f});
  Body(carrier)->SetVelocity({2.0f, 0.0f});
  Driver().RunFrames(25);
  // An infinitely heavy rider moving at 2 m/s leaves the crate moving at least as fast.
  EXPECT_GE(Body(crate)->Velocity().x, 1.99f);
  EXPECT_GE(Pos(crate).x - Body(rider)->Position().x, 0.49f);
}

TEST_F(RiderTest, RiderOfARiderFollowsTheWholeChain) {
  World().SetGravity({0.0f, 0.0f});
  GameObject* carrier = MakeBox(Eng(), "Carrier", {0.0f, 0.0f}, {0.2f, 0.2f});
  Body(carrier)->SetAngularVelocity(60.0f);
  GameObject* middle = Eng().CreateObject("Middle", carrier);
  middle->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  middle->AddComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
  GameObject* end = Eng().CreateObject("End", middle);
  end->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  end->AddComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
  Driver().RunFrames(50);
  const b2Vec2 expected = Body(carrier)->Box2DBody()->GetWorldPoint(b2Vec2(1.0f, 1.0f));
  EXPECT_NEAR(Body(end)->Position().x, expected.x, 1e-4f);
  EXPECT_NEAR(Body(end)->Position().y, expected.y, 1e-4f);
  const b2Vec2 velocity = Body(carrier)->Box2DBody()->GetLinearVelocityFromWorldPoint(expected);
  EXPECT_NEAR(Body(end)->Velocity().x, velocity.x, 1e-4f);
  EXPECT_NEAR(Body(end)->Velocity().y, velocity.y, 1e-4f);
}

TEST_F(RiderTest, AKinematicBodyUnderAStaticOneKeepsItsOwnVelocity) {
  World().SetGravity({0.0f, 0.0f});
  GameObject* holder = MakeBox(Eng(), "Holder", {0.0f, 0.0f}, {0.2f, 0.2f}, BodyType::Static);
  GameObject* belt = Eng().CreateObject("Belt", holder);
  belt->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  belt->AddComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
  Body(belt)->SetVelocity({0.0f, 1.0f});
  Driver().RunFrames(50);
  EXPECT_NEAR(Pos(belt).y, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Body(belt)->Velocity().y, 1.0f);
}

}  // namespace
