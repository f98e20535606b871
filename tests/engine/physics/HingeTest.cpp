// Hinges: a drawn line resting on the ground and turned by a motor, connected bodies that change at
// run time without a jump, and bodies that go away under a joint.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_testing::MakeBox;
using physics_testing::MakeCircle;
using physics_testing::MakeEdgeLine;
using physics_testing::MakeStaticBox;
using physics_testing::StraightLine;

namespace {

// Drives hinge joints through whole frames and checks where the bodies end up. The table-driven
// test lets a thin line settle on the ground, then turns it about one end, with the joint either
// on the line or on a separate rotor. The other tests change, destroy, disable or leave out a body
// or joint while the world runs, and watch for jumps, leftover Box2D joints and repeated errors.
// Expected angles and distances rest on 50 frames being one second.
struct LineTurn {
  const char* name;
  bool rotorHoldsTheLine;  // the joint sits on a static rotor with the line connected; else on the line
  float pivotX;            // along the line, from its middle
  float speedDegrees;
};

class LineTurnTest : public testsupport::PhysicsTest, public ::testing::WithParamInterface<LineTurn> {};

// Lands the line first and hinges it afterwards, so the pivot is taken from where the line really
// came to rest.
TEST_P(LineTurnTest, LineLandsRestsAndTurnsTheWayTheMotorSays) {
  const LineTurn& turn = GetParam();
  MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* line =
      MakeEdgeLine(Eng(), "Line", StraightLine({-1.5f, 0.0f}, {1.5f, 0.0f}, 40), 0.1f, BodyType::Dynamic, {0.0f, 1.0f});
  Rigidbody2D* body = Body(line);
  body->SetMass(40.0f);
  // Forty points in a row make 39 segments, one shape each.
  EXPECT_EQ(ColliderOf(line)->ShapeCount(), 39u);

  Driver().RunFrames(100);
  EXPECT_NEAR(Pos(line).y, 0.11f, 0.02f);  // the radius (and the ground's skin) above the ground
  EXPECT_NEAR(body->Rotation(), 0.0f, 0.5f);
  EXPECT_NEAR(body->Velocity().Length(), 0.0f, 0.01f);

  const Vec2 pivot = Pos(line) + Vec2{turn.pivotX, 0.0f};
  HingeJoint2D* joint = nullptr;
  if (turn.rotorHoldsTheLine) {
    GameObject* rotor = Eng().CreateObject("Rotor");
    rotor->GetTransform().SetPosition(pivot);
    rotor->AddComponent<Rigidbody2D>()->SetType(BodyType::Static);
    joint = rotor->AddComponent<HingeJoint2D>();
    joint->SetConnectedBody(body);
  } else {
    // No connected body is set here, so the line is hinged to the world at its own end.
    joint = line->AddComponent<HingeJoint2D>();
    joint->SetAnchor({turn.pivotX, 0.0f});
  }
  joint->SetUseMotor(true);
  joint->SetMotor({turn.speedDegrees, 10000.0f});
  Driver().RunFrames(50);  // one second

  // After one second the angle in degrees equals the speed in degrees per second, so one number
  // serves both checks. The sign must come out the same whichever body carries the joint.
  EXPECT_NEAR(body->Rotation(), turn.speedDegrees, 3.0f);
  EXPECT_NEAR(body->AngularVelocity(), turn.speedDegrees, 1.0f);
  // The middle is 1.5 from the pivot, so at 45 degrees it has risen by about 1.5 * 0.707 = 1.06.
  // Each row pairs pivot and direction so that the free end goes up, not into the ground.
  EXPECT_GT(Pos(line).y, 0.5f);  // the free end lifted
  EXPECT_NEAR(joint->WorldAnchor().x, pivot.x, 0.01f);
  EXPECT_NEAR(joint->WorldAnchor().y, pivot.y, 0.01f);
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Motors, LineTurnTest,
                         ::testing::Values(LineTurn{"RotorNegativeTurnsClockwise", true, 1.5f, -45.0f},
                                           LineTurn{"RotorPositiveTurnsCounterClockwise", true, -1.5f, 45.0f},
                                           LineTurn{"OwnHingeNegativeTurnsClockwise", false, 1.5f, -45.0f},
                                           LineTurn{"OwnHingePositiveTurnsCounterClockwise", false, -1.5f, 45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class HingeTest : public testsupport::PhysicsTest {};

// Gravity is off, so any movement comes from the joint itself.
TEST_F(HingeTest, ChangingTheConnectedBodyKeepsEverythingWhereItIs) {
  World().SetGravity({0.0f, 0.0f});
  GameObject* hub = MakeCircle(Eng(), "Hub", {0.0f, 0.0f}, 0.2f, BodyType::Static);
  auto* joint = hub->AddComponent<HingeJoint2D>();
  GameObject* first = MakeBox(Eng(), "First", {2.0f, 1.0f}, {1.0f, 0.2f});
  GameObject* second = MakeBox(Eng(), "Second", {-1.0f, 3.0f}, {1.0f, 0.2f});
  Driver().RunFrames(2);

  joint->SetConnectedBody(Body(first));
  // Checked before any frame runs: connecting a body must create the Box2D joint at once.
  ASSERT_NE(joint->Box2DJoint(), nullptr);
  EXPECT_EQ(joint->ConnectedBody(), Body(first));
  Driver().RunFrames(10);
  EXPECT_NEAR(Pos(first).x, 2.0f, 1e-3f);
  EXPECT_NEAR(Pos(first).y, 1.0f, 1e-3f);

  // Turning it shows where it is hinged: around the hub.
  joint->SetUseMotor(true);
  joint->SetMotor({90.0f, 1000.0f});
  Driver().RunFrames(50);
  // The bar began at (2, 1), so it keeps a distance of sqrt(4 + 1) from the hub while it turns a
  // quarter circle.
  EXPECT_NEAR(Distance(Pos(first), {0.0f, 0.0f}), std::sqrt(5.0f), 0.01f);
  EXPECT_NEAR(Body(first)->Rotation(), 90.0f, 2.0f);

  const Vec2 firstAt = Pos(first);
  // The motor is stopped first; otherwise it would turn the second bar and hide a jump.
  joint->SetUseMotor(false);
  joint->SetConnectedBody(Body(second));
  Driver().RunFrames(10);
  EXPECT_NEAR(Distance(Pos(second), {-1.0f, 3.0f}), 0.0f, 0.01f) << "no jump";
  // The first bar is free now and drifts on with the speed it had.
  EXPECT_GT(Distance(Pos(first), firstAt), 0.1f);
  // Still one joint, so the one to the first bar was removed and not left beside the new one.
  EXPECT_EQ(World().Box2DWorld().GetJointCount(), 1);

  joint->SetConnectedBody(nullptr);  // to the world, where the anchor is
  Driver().RunFrames(5);
  EXPECT_EQ(World().Box2DWorld().GetJointCount(), 1);
  EXPECT_NEAR(joint->WorldAnchor().x, 0.0f, 1e-4f);
}

TEST_F(HingeTest, HangingBodyTakesNoJumpWhenItsHingeMovesToAnotherBody) {
  MakeBox(Eng(), "Ceiling", {0.0f, 5.0f}, {1.0f, 0.2f}, BodyType::Static);
  GameObject* weight = MakeBox(Eng(), "Weight", {0.5f, 4.0f}, {0.2f, 0.2f});
  auto* joint = weight->AddComponent<HingeJoint2D>();
  // From (0.5, 4) this offset reaches (0, 5). The ceiling is merely at the same place: with no
  // connected body, the hinge holds to the world.
  joint->SetAnchor({-0.5f, 1.0f});  // the ceiling's centre
  Driver().RunFrames(100);
  const Vec2 before = Pos(weight);
  EXPECT_NEAR(Distance(before, {0.0f, 5.0f}), std::sqrt(1.25f), 0.01f);

  GameObject* hook = MakeBox(Eng(), "Hook", {-3.0f, 5.0f}, {0.2f, 0.2f}, BodyType::Kinematic);
  // The hook stands 3 to the left of the hinge point. The hinge must stay at (0, 5) and keep that
  // distance, not pull the weight over to the hook.
  joint->SetConnectedBody(Body(hook));
  Driver().RunFrame();
  // The weight may still be swinging, so one frame of ordinary motion is allowed for.
  EXPECT_LT(Distance(Pos(weight), before), 0.05f);
  Body(hook)->SetVelocity({1.0f, 0.0f});
  Driver().RunFrames(50);
  // The hook moves at 1 per second for 50 frames, taking the hinge point from x = 0 to about 1.
  EXPECT_NEAR(joint->WorldAnchor().x, 1.0f, 0.05f);  // carried along by the hook
}

TEST_F(HingeTest, ConnectedBodyDestroyedLeavesTheHingeOnTheWorld) {
  World().SetGravity({0.0f, 0.0f});
  GameObject* hub = MakeBox(Eng(), "Hub", {0.0f, 0.0f}, {0.5f, 0.5f});
  GameObject* arm = MakeBox(Eng(), "Arm", {1.0f, 0.0f}, {1.0f, 0.2f});
  auto* joint = hub->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(Body(arm));
  Driver().RunFrames(2);
  // The arm goes away while the joint still refers to it. The joint must end up with a null
  // connected body and a working Box2D joint.
  Eng().Destroy(arm);
  Driver().RunFrames(3);
  EXPECT_EQ(joint->ConnectedBody(), nullptr);
  ASSERT_NE(joint->Box2DJoint(), nullptr);
  EXPECT_EQ(World().Box2DWorld().GetJointCount(), 1);
  EXPECT_NEAR(joint->WorldAnchor().x, 0.0f, 1e-4f);
  // A free hub would cover 3 * 0.2 = 0.6 in these ten frames, so staying within 0.01 shows that
  // the hinge holds.
  Body(hub)->SetVelocity({3.0f, 0.0f});
  Driver().RunFrames(10);
  EXPECT_NEAR(Pos(hub).x, 0.0f, 0.01f);  // held by the world now
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

TEST_F(HingeTest, JointWithoutABodyIsReportedOnce) {
  GameObject* loose = Eng().CreateObject("Loose");
  auto* joint = loose->AddComponent<HingeJoint2D>();
  Driver().RunFrames(5);
  EXPECT_EQ(joint->Box2DJoint(), nullptr);
  EXPECT_EQ(log_.Count(LogLevel::Error, "HingeJoint2D on Loose: it needs a Rigidbody2D on the same object"), 1)
      << log_.Dump();
  // The missing body arrives late, and the joint must recover from its earlier error within a
  // frame.
  loose->AddComponent<Rigidbody2D>();
  joint->SetAnchor({0.0f, 1.0f});
  Driver().RunFrame();
  EXPECT_NE(joint->Box2DJoint(), nullptr);
}

TEST_F(HingeTest, DisabledJointLetsGoAndHoldsAgainWhereItIs) {
  GameObject* weight = MakeBox(Eng(), "Weight", {0.0f, 0.0f}, {0.2f, 0.2f});
  auto* joint = weight->AddComponent<HingeJoint2D>();
  Driver().RunFrames(20);
  EXPECT_NEAR(Pos(weight).y, 0.0f, 0.01f);
  joint->SetEnabled(false);
  // Disabling takes the Box2D joint out at once, before another frame runs.
  EXPECT_EQ(World().Box2DWorld().GetJointCount(), 0);
  Driver().RunFrames(20);
  const float dropped = Pos(weight).y;
  EXPECT_LT(dropped, -0.2f);
  // Clears the speed gained in the fall, so the check below is about the hinge and not about
  // leftover motion.
  Body(weight)->SetVelocity({});
  joint->SetEnabled(true);
  Driver().RunFrames(20);
  // The weight stays at the height it fell to: enabling hinges it where it is now and does not
  // pull it back to 0.
  EXPECT_NEAR(Pos(weight).y, dropped, 0.01f);
}

}  // namespace
