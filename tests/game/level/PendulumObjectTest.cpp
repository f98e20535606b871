// The pendulum: the swing control on its hinge's motor, the 2000 ms reversal hold, the speed limit,
// and the riders carried along.
#include "game/level/PendulumObject.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/level/HazardTestSupport.h"

using engine::BodyType;
using engine::Vec2;
using game::PendulumObject;

namespace {

// Builds pendulums for the swing, speed and rider tests. MakePendulum stops short of Configure, so
// a test can still add riders or change fields; Configure must come before the first frame the
// test measures.
class PendulumTest : public testsupport::HazardTest {
 protected:
  // A 0.2 x 2 bar hanging from a pin at the origin, turned by `startDegrees`, with a holder for
  // riders at its foot (2.3 below the pin).
  PendulumObject* MakePendulum(float angleRange, float maxSpeed, float targetSpeed, float startDegrees = 0.0f,
                               bool withJoint = true) {
    engine::GameObject* object = Eng().CreateObject("Pendulum");
    object->GetTransform().SetRotation(startDegrees);
    object->AddComponent<engine::Rigidbody2D>()->SetMass(2.0f);
    auto* bar = object->AddComponent<engine::BoxCollider2D>();
    bar->SetSize({0.2f, 2.0f});
    bar->SetOffset({0.0f, -1.0f});
    auto* pendulum = object->AddComponent<PendulumObject>();
    // Left out, _joint stays unset, which is the state the test of a pendulum without its hinge
    // needs.
    if (withJoint) pendulum->_joint = object->AddComponent<engine::HingeJoint2D>();
    engine::GameObject* pose = Eng().CreateObject("Pose", object);
    pose->GetTransform().SetLocalPosition({0.0f, -2.3f, 0.0f});
    pendulum->_characterPose = pose;
    pendulum->_angleRange = angleRange;
    pendulum->_maxSpeed = maxSpeed;
    pendulum->_targetSpeed = targetSpeed;
    // Comes after the components, the pose and the numbers are all in place, so authoring sees the
    // finished object.
    pendulum->OnAuthoring();
    return pendulum;
  }
  // Puts a rider under the pose, with `local` measured from the pose and not from the pin: {-0.3,
  // 0} lands at (-0.3, -2.3) in the pendulum's own space. Add riders before Configure, since that
  // is the call that makes their bodies kinematic.
  engine::GameObject* AddRider(PendulumObject* pendulum, const std::string& name, Vec2 local, bool withBody = true) {
    engine::GameObject* rider = Eng().CreateObject(name, pendulum->_characterPose.Get());
    rider->GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
    if (withBody) rider->AddComponent<engine::Rigidbody2D>();  // dynamic, as authored
    rider->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    return rider;
  }
  // The signs of _targetSpeed after each of `frames` frames.
  std::vector<int> FlipFrames(PendulumObject* pendulum, int frames) {
    // Holds frame numbers counted from 1, one for each frame that left _targetSpeed different from
    // the frame before. A target of 0 would give no entry, because 0 and -0 compare equal.
    std::vector<int> flips;
    float last = pendulum->_targetSpeed;
    for (int frame = 1; frame <= frames; ++frame) {
      Driver().RunFrame();
      if (pendulum->_targetSpeed != last) flips.push_back(frame);
      last = pendulum->_targetSpeed;
    }
    return flips;
  }
};

// --- The swing control ---

struct ReverseCase {
  const char* name;
  float startDegrees;  // held there: no gravity and a motor limited to speed 0
  std::vector<int> flips;  // frames (from the first after Configure) in which the acceleration flips
};

// Joins the pendulum builder to a ReverseCase, so each start angle runs as a test of its own.
class PendulumReverseTest : public PendulumTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(PendulumReverseTest, ReversesOnlyStrictlyPastTheLimitAndThenOnlyAfter2000Ms) {
  World().SetGravity({0.0f, 0.0f});
  // The speed limit of 0 keeps the motor still, so the angle stays at its start value and only the
  // hold decides when the target of 40 changes sign.
  PendulumObject* pendulum = MakePendulum(30.0f, 0.0f, 40.0f, GetParam().startDegrees);
  pendulum->Configure();
  // 250 frames leave room for three reversals, 101 frames apart: 1, 102 and 203. A fourth would
  // fall in frame 304. At exactly 30 degrees the list must stay empty.
  EXPECT_EQ(FlipFrames(pendulum, 250), GetParam().flips);
}

// The first step that sees the hold over is the one after the 100th frame of the wait.
INSTANTIATE_TEST_SUITE_P(Angles, PendulumReverseTest,
                         ::testing::Values(ReverseCase{"AtTheLimit", 30.0f, {}},
                                           ReverseCase{"JustPastIt", 30.01f, {1, 102, 203}},
                                           ReverseCase{"JustPastTheOtherSide", -30.01f, {1, 102, 203}},
                                           ReverseCase{"Within", 12.0f, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase {
  const char* name;
  float maxSpeed;
  float targetSpeed;
  std::vector<float> speeds;  // the motor speed handed to the joint after frames 1, 2, 3 and 10
};

class PendulumSpeedTest : public PendulumTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PendulumSpeedTest, TheMotorSpeedChangesByTheTargetEveryStepWithinTheBounds) {
  const SpeedCase& c = GetParam();
  World().SetGravity({0.0f, 0.0f});
  // A range of 1000 degrees is out of reach in ten frames at these speeds, so no reversal disturbs
  // the build-up.
  PendulumObject* pendulum = MakePendulum(1000.0f, c.maxSpeed, c.targetSpeed);
  pendulum->Configure();
  const engine::HingeJoint2D* joint = pendulum->_joint.Get();
  EXPECT_TRUE(joint->UseMotor());
  // Configure switches the motor on but leaves it at rest; the first change of speed belongs to
  // frame 1.
  EXPECT_FLOAT_EQ(joint->Motor().motorSpeed, 0.0f);
  std::vector<float> speeds;
  for (int frame = 1; frame <= 10; ++frame) {
    Driver().RunFrame();
    EXPECT_FLOAT_EQ(joint->Motor().maxMotorTorque, PendulumObject::kMotorTorque);
    // The first three frames show the size of the step, and frame 10 shows where the speed
    // settles.
    if (frame <= 3 || frame == 10) speeds.push_back(joint->Motor().motorSpeed);
  }
  // Must stop the test on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(speeds.size(), c.speeds.size());
  for (std::size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], c.speeds[i], 1e-4f) << i;
}

// A step lasts 0.02 s, so a target of 500 adds 10 each time: 10, 20, 30, then 60 from frame 6 on.
// A target of 5000 would add 100 and is cut to 60 in the first step.
INSTANTIATE_TEST_SUITE_P(
    Speeds, PendulumSpeedTest,
    ::testing::Values(SpeedCase{"BuildsUp", 60.0f, 500.0f, {10.0f, 20.0f, 30.0f, 60.0f}},
                      SpeedCase{"BuildsUpTheOtherWay", 60.0f, -500.0f, {-10.0f, -20.0f, -30.0f, -60.0f}},
                      SpeedCase{"NeverPastTheLimit", 60.0f, 5000.0f, {60.0f, 60.0f, 60.0f, 60.0f}},
                      SpeedCase{"TargetZeroHangs", 60.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
                      SpeedCase{"CrossedBoundsGiveTheLimit", -5.0f, 500.0f, {-5.0f, -5.0f, -5.0f, -5.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Order matters only when the limit is negative. For speed 3 and limit -5 the lower bound is 5, so
// 3 rises to 5 and then drops to -5; testing the upper bound first would end at 5.
TEST_F(PendulumTest, TheLimitIsAppliedLowerTestFirst) {
  struct Case {
    float speed, maxSpeed, expected;
  };
  const std::vector<Case> cases = {
      {70.0f, 60.0f, 60.0f}, {-70.0f, 60.0f, -60.0f}, {10.0f, 60.0f, 10.0f}, {60.0f, 60.0f, 60.0f},
      // A negative limit crosses the bounds: the lower test lifts the speed, the upper one brings it to the limit.
      {3.0f, -5.0f, -5.0f}, {-10.0f, -5.0f, -5.0f}, {10.0f, -5.0f, -5.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PendulumObject::LimitSpeed(c.speed, c.maxSpeed), c.expected) << c.speed << " within " << c.maxSpeed;
}

TEST_F(PendulumTest, ItSwingsToAndFroUnderGravityWithinItsReach) {
  PendulumObject* pendulum = MakePendulum(30.0f, 90.0f, 90.0f);
  pendulum->Configure();
  float lowest = 0.0f;
  float highest = 0.0f;
  // 400 frames are 8 s, enough for the bar to pass its limit on both sides.
  for (int frame = 0; frame < 400; ++frame) {
    Driver().RunFrame();
    const float rotation = pendulum->Owner().GetComponent<engine::Rigidbody2D>()->Rotation();
    lowest = std::min(lowest, rotation);
    highest = std::max(highest, rotation);
  }
  // The target reverses only once the bar is past 30 degrees, so each side has to overshoot.
  EXPECT_GT(highest, 30.0f);
  EXPECT_LT(lowest, -30.0f);
  // Past the limit it runs down at 90 deg/s² from at most 90 deg/s: 45 degrees more at the most.
  EXPECT_LT(highest, 30.0f + 45.0f + 2.0f);
  // Stopping from 90 deg/s at 90 deg/s² takes 1 s and covers 90 / 2 = 45 degrees; the extra 2 is
  // slack for the fixed steps, which puts the bound at 77.
  EXPECT_GT(lowest, -(30.0f + 45.0f + 2.0f));
}

// --- Riders ---

TEST_F(PendulumTest, RidersBecomeKinematicAndTrackThePendulumWithinOneStep) {
  PendulumObject* pendulum = MakePendulum(30.0f, 90.0f, 90.0f);
  engine::GameObject* left = AddRider(pendulum, "Left", {-0.3f, 0.0f});
  engine::GameObject* right = AddRider(pendulum, "Right", {0.35f, -0.05f});
  pendulum->Configure();
  // Checked before any frame runs: Configure itself turns the dynamic bodies kinematic.
  EXPECT_EQ(Body(left)->Type(), BodyType::Kinematic);
  EXPECT_EQ(Body(right)->Type(), BodyType::Kinematic);

  const b2Body* arm = pendulum->Owner().GetComponent<engine::Rigidbody2D>()->Box2DBody();
  float widest = 0.0f;
  for (int frame = 0; frame < 150; ++frame) {
    SCOPED_TRACE(frame);
    Driver().RunFrame();
    // Offsets are from the pin here, so the pose's -2.3 is added to each rider's own height: -0.05
    // becomes -2.35.
    for (auto [rider, local] : {std::pair{left, Vec2{-0.3f, -2.3f}}, std::pair{right, Vec2{0.35f, -2.35f}}}) {
      // The arm's place is read after the same frame as the rider's, so a rider trailing by one
      // step would miss the tolerance while the arm moves.
      const b2Vec2 expected = arm->GetWorldPoint(b2Vec2(local.x, local.y));
      EXPECT_NEAR(Body(rider)->Position().x, expected.x, 1e-4f);
      EXPECT_NEAR(Body(rider)->Position().y, expected.y, 1e-4f);
    }
    widest = std::max(widest, std::abs(engine::RadToDeg(arm->GetAngle())));
  }
  // Guards the checks above, which a pendulum at rest would also pass.
  EXPECT_GT(widest, 30.0f) << "it swung";
}

TEST_F(PendulumTest, ARiderWithoutABodyIsSkippedAndTheRestIsConfigured) {
  PendulumObject* pendulum = MakePendulum(30.0f, 90.0f, 90.0f);
  // Added ahead of the good rider, so the test also shows that Configure carries on after skipping
  // one.
  AddRider(pendulum, "Loose", {-0.3f, 0.0f}, false);
  engine::GameObject* rider = AddRider(pendulum, "Rider", {0.3f, 0.0f});
  pendulum->Configure();
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "Pendulum Pendulum: rider Pendulum/Pose/Loose has no Rigidbody2D"), 1)
      << log_.Dump();
  EXPECT_EQ(Body(rider)->Type(), BodyType::Kinematic);
  EXPECT_TRUE(pendulum->_isConfigured);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Object Pendulum is configured"));
}

TEST_F(PendulumTest, APendulumWithoutItsHingeDoesNotSwing) {
  PendulumObject* pendulum = MakePendulum(30.0f, 90.0f, 90.0f, 0.0f, false);
  // Configure has to clear this flag when the hinge is absent, whatever value it finds there.
  pendulum->_isConfigured = true;  // even when the template says so
  engine::GameObject* rider = AddRider(pendulum, "Rider", {0.3f, 0.0f});
  pendulum->Configure();
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "Pendulum Pendulum: _joint is not set; it does not swing"), 1);
  EXPECT_FALSE(pendulum->_isConfigured);
  EXPECT_EQ(Body(rider)->Type(), BodyType::Kinematic) << "its riders are still configured";
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Object Pendulum is configured"));
  Driver().RunFrames(20);
  // With a working hinge the target of 90 would add 1.8 in each step; here the stored motor speed
  // has to stay at 0 through all 20 frames.
  EXPECT_FLOAT_EQ(pendulum->_jointMotor.motorSpeed, 0.0f);
}

}  // namespace
