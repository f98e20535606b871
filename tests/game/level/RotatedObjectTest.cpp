// The rotor: it seizes a finished line inside its grab circle, hinges it where it is and turns it
// the way its direction says, or only holds it; a line outside is left alone.
#include "game/level/RotatedObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/level/HazardTestSupport.h"

using engine::BodyType;
using engine::Vec2;
using game::RotateDirection;
using game::RotatedObject;

namespace {

class RotorTest : public testsupport::HazardTest {
 protected:
  // A static rotor at the origin with its hinge, a grab circle of 0.5 and a picture on a child.
  RotatedObject* MakeRotor(RotateDirection direction, bool autoRotate, bool withJoint = true) {
    engine::GameObject* object = Eng().CreateObject("Rotor");
    object->AddComponent<engine::Rigidbody2D>()->SetType(BodyType::Static);
    auto* rotor = object->AddComponent<RotatedObject>();
    if (withJoint) rotor->_joint = object->AddComponent<engine::HingeJoint2D>();
    rotor->_objCollider = object;
    rotor->_radius = 0.5f;
    rotor->motorSpeed = 50.0f;
    rotor->maxMotorTorque = 100000.0f;
    rotor->_direction = direction;
    rotor->AutoRotate = autoRotate;
    engine::GameObject* picture = Eng().CreateObject("Picture", object);
    rotor->_spriteRenderer(engine::Handle<engine::SpriteRenderer>(picture->AddComponent<engine::SpriteRenderer>()));
    return rotor;
  }
  // A finished line: 3 units long, level, its middle `height` above the rotor.
  engine::GameObject* MakeLine(float height) {
    engine::GameObject* line = engine::physics_testing::MakeEdgeLine(
        Eng(), "Line", engine::physics_testing::StraightLine({-1.5f, 0.0f}, {1.5f, 0.0f}, 21), 0.1f,
        BodyType::Dynamic, {0.3f, height});
    line->SetTag(game::TagsGlobal::TagLine);
    Body(line)->SetMass(10.0f);
    return line;
  }
};

struct SeizeCase {
  const char* name;
  RotateDirection direction;
  bool autoRotate;
  float lineHeight;
  bool seized;
  float motorSpeed;   // handed to the joint
  float turnSign;     // of the line's rotation after a second: -1 clockwise, +1 counter-clockwise, 0 none
};

class RotorSeizeTest : public RotorTest, public ::testing::WithParamInterface<SeizeCase> {};

TEST_P(RotorSeizeTest, SeizesALineInsideItsCircleAndTurnsItAsItsDirectionSays) {
  const SeizeCase& c = GetParam();
  World().SetGravity({0.0f, 0.0f});
  RotatedObject* rotor = MakeRotor(c.direction, c.autoRotate);
  engine::GameObject* line = MakeLine(c.lineHeight);
  engine::GameObject* picture = Eng().FindObject("Picture");
  Driver().RunFrame();
  const Vec2 before = Pos(line);

  rotor->OnLineEnded();
  engine::HingeJoint2D* joint = rotor->_joint.Get();
  EXPECT_EQ(joint->ConnectedBody(), c.seized ? Body(line) : nullptr);
  EXPECT_EQ(line->Parent(), c.seized ? &rotor->Owner() : nullptr);
  EXPECT_EQ(picture->Parent(), c.seized ? line : &rotor->Owner()) << "the picture turns with the line";
  EXPECT_EQ(joint->UseMotor(), c.seized && c.autoRotate);
  EXPECT_FLOAT_EQ(joint->Motor().motorSpeed, c.motorSpeed);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "Line ended"), 1);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "Find"), c.seized ? 1 : 0);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Info, "Line draw end"));

  Driver().RunFrame();
  EXPECT_LT(Distance(Pos(line), before), 0.01f) << "hinged where it was: no jump";
  if (c.seized && !c.autoRotate) Body(line)->SetAngularVelocity(-30.0f);  // held: it turns only about the pin
  Driver().RunFrames(49);
  const float rotation = Body(line)->Rotation();
  if (c.turnSign == 0.0f) {
    EXPECT_NEAR(rotation, 0.0f, 0.01f);
  } else {
    EXPECT_GT(rotation * c.turnSign, 20.0f) << rotation;
  }
  if (c.seized) {
    // The point of the line that lay on the pin is still there, however it turned.
    EXPECT_LT(Distance(joint->WorldAnchor(), {0.0f, 0.0f}), 0.01f);
    EXPECT_NEAR(Distance(Body(line)->WorldCenterOfMass(), {0.0f, 0.0f}), std::hypot(0.3f, c.lineHeight), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rotors, RotorSeizeTest,
    ::testing::Values(
        SeizeCase{"ClockwiseTurnsItClockwise", RotateDirection::Clockwise, true, 0.3f, true, -50.0f, -1.0f},
        SeizeCase{"CounerClockwiseTurnsItTheOtherWay", RotateDirection::CounerClockwise, true, 0.3f, true, 50.0f, 1.0f},
        SeizeCase{"WithoutAutoRotateItOnlyHolds", RotateDirection::Clockwise, false, 0.3f, true, 0.0f, -1.0f},
        SeizeCase{"ALineOutsideTheCircleIsLeftAlone", RotateDirection::Clockwise, true, 0.75f, false, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotorTest, ALineFinishedOutsideIsNotSeizedWhenItFallsThroughLater) {
  RotatedObject* rotor = MakeRotor(RotateDirection::Clockwise, true);
  engine::GameObject* line = MakeLine(2.0f);
  Driver().RunFrame();
  rotor->OnLineEnded();
  ASSERT_TRUE(Driver().RunUntil([&] { return Pos(line).y < -1.0f; }, 100)) << "it fell through the circle";
  EXPECT_EQ(rotor->_joint->ConnectedBody(), nullptr);
  EXPECT_EQ(line->Parent(), nullptr);
}

TEST_F(RotorTest, TheDirectionGivesTheMotorsSign) {
  EXPECT_FLOAT_EQ(RotatedObject::MotorSpeedFor(RotateDirection::Clockwise, 50.0f), -50.0f);
  EXPECT_FLOAT_EQ(RotatedObject::MotorSpeedFor(RotateDirection::CounerClockwise, 50.0f), 50.0f);
}

TEST_F(RotorTest, ARotorWithoutItsHingeSeizesNothing) {
  RotatedObject* rotor = MakeRotor(RotateDirection::Clockwise, true, false);
  engine::GameObject* line = MakeLine(0.3f);
  Driver().RunFrame();
  rotor->OnLineEnded();
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "Rotor Rotor: _joint is not set; it seizes nothing"), 1) << log_.Dump();
  EXPECT_EQ(line->Parent(), nullptr);
  EXPECT_EQ(Eng().FindObject("Picture")->Parent(), &rotor->Owner());
}

}  // namespace
