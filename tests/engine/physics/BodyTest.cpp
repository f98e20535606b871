// Bodies: poses between objects and Box2D, mass settings across type changes, forces, and what
// deactivating and destroying objects does to the world.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_testing::ContactRecorder;
using physics_testing::MakeBox;
using physics_testing::MakeEdgeLine;
using physics_testing::MakeStaticBox;
using physics_testing::StraightLine;

namespace {

// Builds small scenes, runs frames and compares three views of one body: the object's transform,
// the Rigidbody2D and the raw Box2D body beneath it. Game code writes to the transform or the
// Rigidbody2D, a frame steps the world, and the resulting pose goes back to the transform. Fifty
// frames make one second, so a frame is 0.02 s, and many expected numbers rest on that. Checks
// made before a frame cover what must take effect at once; those made after it cover what needs a
// step. Anything passed to Destroy is looked at again only after a further frame.
class BodyTest : public testsupport::PhysicsTest {};

TEST_F(BodyTest, FallingBodyWritesItsPoseAndFollowsGameMoves) {
  GameObject* box = MakeBox(Eng(), "Box", {1.0f, 10.0f}, {1.0f, 1.0f});
  box->GetTransform().SetLocalPosition({1.0f, 10.0f, 3.0f});
  Driver().RunFrames(10);
  // Box2D adds gravity to the velocity before it moves the body, so ten steps drop it by 9.8 x
  // 0.02² x (1 + 2 + ... + 10) = 0.22, to about 9.78.
  EXPECT_LT(Pos(box).y, 9.8f);
  EXPECT_FLOAT_EQ(Pos(box).y, Body(box)->Position().y);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().z, 3.0f);  // depth is ours, not the body's

  box->GetTransform().SetPosition(Vec2{-2.0f, 20.0f});
  box->GetTransform().SetRotation(30.0f);
  // No frame has run since the move, so the body has to report the new pose at once. If the move
  // waited for the step, the falling pose could overwrite it.
  EXPECT_FLOAT_EQ(Body(box)->Position().x, -2.0f);
  EXPECT_NEAR(Body(box)->Rotation(), 30.0f, 1e-4f);
  Driver().RunFrame();
  EXPECT_NEAR(Pos(box).x, -2.0f, 1e-4f);
  // The bound is loose because gravity still acts during the frame; only a return to the old
  // height near 10 would fail it.
  EXPECT_GT(Pos(box).y, 19.0f);
}

// At 720 degrees a second each step turns the wheel by 14.4 degrees. After 50 steps both angles
// must read 720 and not 0, so neither the body nor the transform may wrap the angle at a full
// turn.
TEST_F(BodyTest, RotationAccumulatesPastAFullTurn) {
  World().SetGravity({0.0f, 0.0f});
  GameObject* wheel = physics_testing::MakeCircle(Eng(), "Wheel", {0.0f, 0.0f}, 0.5f);
  Body(wheel)->SetAngularVelocity(720.0f);
  Driver().RunFrames(50);  // one second
  EXPECT_NEAR(Body(wheel)->AngularVelocity(), 720.0f, 0.5f);
  EXPECT_NEAR(Body(wheel)->Rotation(), 720.0f, 1.0f);
  EXPECT_NEAR(wheel->GetTransform().Rotation(), 720.0f, 1.0f);
}

// All three bodies have their own pose in the world, yet two of the objects are children of the
// first. Writing a parent's pose moves its children's transforms too, so a dynamic child has to be
// written after its parent or it would be carried along by the parent's move.
TEST_F(BodyTest, ChildrenRideAlongAndWriteBackAfterTheirParent) {
  World().SetGravity({0.0f, 0.0f});
  GameObject* carrier = MakeBox(Eng(), "Carrier", {0.0f, 0.0f}, {1.0f, 1.0f});
  GameObject* rider = Eng().CreateObject("Rider", carrier);
  rider->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  rider->AddComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
  rider->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  GameObject* passenger = Eng().CreateObject("Passenger", carrier);
  passenger->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  passenger->AddComponent<Rigidbody2D>();
  passenger->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  Body(carrier)->SetVelocity({1.0f, 0.0f});
  Body(passenger)->SetVelocity({0.0f, 1.0f});
  Driver().RunFrames(50);
  EXPECT_NEAR(Pos(carrier).x, 1.0f, 1e-3f);
  // The kinematic rider follows its parent's moves.
  EXPECT_NEAR(Body(rider)->Position().x, 3.0f, 0.03f);
  // The dynamic passenger keeps its own motion, in world space.
  EXPECT_NEAR(Pos(passenger).x, 0.0f, 1e-3f);
  // It starts 3 above the carrier and rises 1 m/s for one second. Its x stays 0 in the world
  // although the carrier is now at 1, so its local x must have become -1.
  EXPECT_NEAR(Pos(passenger).y, 4.0f, 1e-3f);
}

struct TypeSwitch {
  const char* name;
  std::vector<BodyType> sequence;
};

class TypeSwitchTest : public testsupport::PhysicsTest, public ::testing::WithParamInterface<TypeSwitch> {};

// Box2D recomputes a body's mass from its fixtures on every type change and gives static and
// kinematic bodies none. The Rigidbody2D therefore has to remember the values that were set and
// hand them over again when the body becomes dynamic.
TEST_P(TypeSwitchTest, KeepsTheMassAndCentreWeSet) {
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.0f}, {2.0f, 1.0f});
  Rigidbody2D* body = Body(box);
  body->SetMass(3.0f);
  body->SetCenterOfMass({0.25f, -0.1f});
  for (BodyType type : GetParam().sequence) {
    body->SetType(type);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f) << BodyTypeName(type);
    EXPECT_EQ(body->CenterOfMass(), (Vec2{0.25f, -0.1f})) << BodyTypeName(type);
  }
  // Only a dynamic body carries mass inside Box2D, so the raw values can be compared only after
  // this switch.
  body->SetType(BodyType::Dynamic);
  const b2Body* b = body->Box2DBody();
  EXPECT_FLOAT_EQ(b->GetMass(), 3.0f);
  EXPECT_FLOAT_EQ(b->GetLocalCenter().x, 0.25f);
  EXPECT_FLOAT_EQ(b->GetLocalCenter().y, -0.1f);
  // A 2 x 1 box of 3 kg about its centre, moved to the set centre.
  EXPECT_NEAR(body->Inertia(), 3.0f * 5.0f / 12.0f + 3.0f * (0.25f * 0.25f + 0.1f * 0.1f), 1e-4f);
  // Box2D reports inertia about the body's origin, while Inertia() is about the centre of mass,
  // hence the second shift by m d². In numbers, 1.25 + 0.2175 = 1.4675 about the set centre and
  // 1.685 about the origin.
  EXPECT_NEAR(b->GetInertia(), body->Inertia() + 3.0f * (0.25f * 0.25f + 0.1f * 0.1f), 1e-4f);
}

// Each sequence ends on a type other than Dynamic, so the test's last switch to Dynamic is a real
// change in every case.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TypeSwitchTest,
    ::testing::Values(TypeSwitch{"ToStatic", {BodyType::Static}}, TypeSwitch{"ToKinematic", {BodyType::Kinematic}},
                      TypeSwitch{"AllRound",
                                 {BodyType::Static, BodyType::Kinematic, BodyType::Dynamic, BodyType::Static}}),
    [](const auto& info) { return std::string(info.param.name); });

// Box2D edge shapes have no mass of their own, so both the mass and the inertia of the line must
// come from what the Rigidbody2D works out.
TEST_F(BodyTest, DrawnLineTurnsDynamicWithTheWeightItWasGivenWhileStatic) {
  // What a finished stroke goes through: weighted while static, then made dynamic with a mass.
  GameObject* line = MakeEdgeLine(Eng(), "Line", StraightLine({-1.0f, 0.0f}, {1.0f, 0.0f}, 21), 0.1f, BodyType::Static);
  Rigidbody2D* body = Body(line);
  const Vec2 mean{0.0f, 0.0f};
  body->SetCenterOfMass(mean);
  // The mean point is zero here, so this call adds a zero force.
  body->AddForce(mean);
  body->AddTorque(-100.0f * 0.5f);  // ignored: the body is static
  body->SetType(BodyType::Dynamic);
  // The mass is set after the type change and the centre before it; the centre must survive both
  // calls, or the inertia below would not be that of a rod about its middle, 21 x 4 / 12 = 7.
  body->SetMass(21.0f);
  EXPECT_FLOAT_EQ(body->Box2DBody()->GetMass(), 21.0f);
  // Thin rod of 2 m about its middle: m L^2 / 12.
  EXPECT_NEAR(body->Inertia(), 21.0f * 4.0f / 12.0f, 1e-3f);
  EXPECT_NEAR(body->Box2DBody()->GetInertia(), 21.0f * 4.0f / 12.0f, 1e-3f);
  Driver().RunFrame();
  // A torque stored while the body was static and applied once it turned dynamic would show up
  // here as spin.
  EXPECT_NEAR(body->AngularVelocity(), 0.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-5f);
  EXPECT_LT(body->Velocity().y, 0.0f);
}

// An impulse changes the velocity at once, by 4 / 2 kg = 2 m/s, whereas a force waits for the
// step: 100 N / 2 kg x 0.02 s = 1 m/s. Kinematic and static bodies must show neither.
TEST_F(BodyTest, ForcesAndImpulsesMoveOnlyDynamicBodies) {
  World().SetGravity({0.0f, 0.0f});
  for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static}) {
    GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.0f}, {1.0f, 1.0f}, type);
    Rigidbody2D* body = Body(box);
    body->SetMass(2.0f);
    body->AddImpulse({4.0f, 0.0f});
    const float expected = type == BodyType::Dynamic ? 2.0f : 0.0f;
    EXPECT_FLOAT_EQ(body->Velocity().x, expected) << BodyTypeName(type);
    body->AddForce({0.0f, 100.0f});
    body->AddTorque(10.0f);
    Driver().RunFrame();
    EXPECT_FLOAT_EQ(body->Velocity().y, type == BodyType::Dynamic ? 1.0f : 0.0f) << BodyTypeName(type);
    EXPECT_EQ(body->AngularVelocity() != 0.0f, type == BodyType::Dynamic) << BodyTypeName(type);
    // The box is removed and a frame run before the next one is made at the same spot, so that no
    // two of them overlap and push each other.
    Eng().Destroy(box);
    Driver().RunFrame();
  }
  // Pushing a body that cannot respond is an ordinary no-op and logs nothing, unlike a value that
  // is not finite.
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

// Until SetMass is called, the mass is the colliders' area at a density of 1, recomputed on each
// collider change: 2 x 1 = 2 for the box, and π more for a circle of radius 1.
TEST_F(BodyTest, MassComesFromTheCollidersUntilSet) {
  GameObject* object = Eng().CreateObject("Compound");
  auto* body = object->AddComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(body->Mass(), 1.0f);  // no area yet
  object->AddComponent<BoxCollider2D>()->SetSize({2.0f, 1.0f});
  EXPECT_NEAR(body->Mass(), 2.0f, 1e-5f);
  auto* circle = object->AddComponent<CircleCollider2D>();
  circle->SetRadius(1.0f);
  circle->SetOffset({3.0f, 0.0f});
  EXPECT_NEAR(body->Mass(), 2.0f + kPi, 1e-4f);
  // The box weighs 2 at x = 0 and the circle π at x = 3, which puts the shared centre at 3π / (2 +
  // π), about 1.83.
  EXPECT_NEAR(body->CenterOfMass().x, 3.0f * kPi / (2.0f + kPi), 1e-4f);
  circle->SetIsTrigger(true);  // triggers weigh nothing
  EXPECT_NEAR(body->Mass(), 2.0f, 1e-5f);
  body->SetMass(10.0f);
  EXPECT_FLOAT_EQ(body->Mass(), 10.0f);
  // The set mass is spread over the box alone, because the circle is still a trigger: 10 x (2² +
  // 1²) / 12 = 4.17.
  EXPECT_NEAR(body->Inertia(), 10.0f * 5.0f / 12.0f, 1e-4f);
}

TEST_F(BodyTest, BadSettingsAreRefusedWithAnError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.0f}, {1.0f, 1.0f});
  Rigidbody2D* body = Body(box);
  body->SetMass(0.0f);
  body->SetMass(-2.0f);
  body->SetMass(nan);
  // After three refusals the mass is still the one from the 1 x 1 collider, so a refused value
  // must not count as a mass that was set.
  EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
  EXPECT_EQ(log_.Count(LogLevel::Error, "must be a positive finite number"), 3);
  body->SetCenterOfMass({nan, 0.0f});
  body->SetVelocity({nan, 0.0f});
  body->AddForce({0.0f, nan});
  body->AddImpulse({nan, nan});
  body->AddTorque(nan);
  body->SetAngularVelocity(nan);
  World().SetGravity({nan, 0.0f});
  // The three mass errors also contain this word, and the seven calls above add one each, which
  // makes 10.
  EXPECT_EQ(log_.Count(LogLevel::Error, "finite"), 10) << log_.Dump();

  // A transform accepts the value without a check; the refusal comes when the pose is passed on to
  // the body, which keeps its last finite position.
  box->GetTransform().SetPosition(Vec2{nan, 0.0f});
  Driver().RunFrames(2);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "not a finite number; the body stays where it was")) << log_.Dump();
  EXPECT_TRUE(std::isfinite(body->Box2DBody()->GetPosition().x));
}

// Box2D takes inertia about the origin, subtracts m d² and asserts that the rest is positive. Here
// m d² is 1000 x 3.4e7 = 3.4e10, while the chip's own inertia is about 0.017, which a float cannot
// hold beside such a number.
TEST_F(BodyTest, CentreFarFromATinyShapeDoesNotBreakTheInertia) {
  GameObject* chip = MakeBox(Eng(), "Chip", {0.0f, 0.0f}, {0.01f, 0.01f});
  Rigidbody2D* body = Body(chip);
  body->SetCenterOfMass({5000.0f, -3000.0f});
  body->SetMass(1000.0f);
  Driver().RunFrames(3);
  EXPECT_GT(body->Box2DBody()->GetInertia(), 0.0f);
}

TEST_F(BodyTest, DeactivatingTakesTheBodyOutAndReactivatingPutsItBack) {
  GameObject* ground = MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  auto* groundRec = ground->AddComponent<ContactRecorder>();
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.5f}, {1.0f, 1.0f});
  Driver().RunFrames(10);
  ASSERT_EQ(groundRec->Count("Enter"), 1);
  // The ground's top is at y = 0, so this point lies inside the box only and the query must find
  // one collider.
  ASSERT_EQ(World().OverlapPointAll({0.0f, 0.5f}).size(), 1u);

  box->SetActive(false);
  // Both the raw body and the queries must see the change before any frame runs; the exit is
  // checked after the step.
  EXPECT_FALSE(Body(box)->Box2DBody()->IsEnabled());
  EXPECT_TRUE(World().OverlapPointAll({0.0f, 0.5f}).empty());
  Driver().RunFrames(10);
  EXPECT_EQ(groundRec->Count("Exit"), 1);
  EXPECT_NEAR(Pos(box).y, 0.5f, 0.02f);  // frozen where it was

  box->GetTransform().SetPosition(Vec2{0.0f, 2.0f});
  box->SetActive(true);
  EXPECT_TRUE(Body(box)->Box2DBody()->IsEnabled());
  // The fall from 2 to 0.5 takes about 0.55 s, or 28 frames, and the rest let the box settle.
  Driver().RunFrames(60);
  EXPECT_EQ(groundRec->Count("Enter"), 2);
  EXPECT_NEAR(Pos(box).y, 0.5f, 0.03f);
}

// Destroying the parent must take the child's body and the hinge with it. Box2D frees a body's
// joints together with the body, so the order in which the components go must not lead to a joint
// being freed twice.
TEST_F(BodyTest, DestroyingAnObjectDestroysItsBodiesAndJoints) {
  b2World& raw = World().Box2DWorld();
  // Counts are taken relative to this one, so bodies the world already holds do not matter.
  const int bodiesBefore = raw.GetBodyCount();
  GameObject* pendulum = MakeBox(Eng(), "Pendulum", {0.0f, 0.0f}, {0.2f, 1.0f});
  pendulum->AddComponent<HingeJoint2D>()->SetAnchor({0.0f, 0.5f});
  GameObject* child = MakeBox(Eng(), "Bob", {0.0f, -1.0f}, {0.3f, 0.3f});
  child->SetParent(pendulum);
  Driver().RunFrame();
  EXPECT_EQ(raw.GetBodyCount(), bodiesBefore + 2);
  EXPECT_EQ(raw.GetJointCount(), 1);
  Eng().Destroy(pendulum);
  Driver().RunFrame();
  EXPECT_EQ(raw.GetBodyCount(), bodiesBefore);
  EXPECT_EQ(raw.GetJointCount(), 0);
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

// A collider without a Rigidbody2D stays put in the world. Adding one must rebuild the shape on
// the new body, and destroying it must bring the shape back at the place the crate had fallen to.
TEST_F(BodyTest, CollidersMoveToABodyAddedLaterAndBackWhenItGoes) {
  GameObject* crate = MakeStaticBox(Eng(), "Crate", {0.0f, 3.0f}, {1.0f, 1.0f});
  auto* collider = ColliderOf(crate);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  auto* body = crate->AddComponent<Rigidbody2D>();
  Driver().RunFrames(10);
  EXPECT_EQ(collider->AttachedRigidbody(), body);
  EXPECT_LT(Pos(crate).y, 2.9f);
  EXPECT_NEAR(body->Mass(), 1.0f, 1e-5f);

  Eng().Destroy(body);
  Driver().RunFrame();
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  // One shape means it was neither lost with the body nor left behind as a second copy.
  EXPECT_EQ(collider->ShapeCount(), 1u);
  const float y = Pos(crate).y;
  Driver().RunFrames(10);
  EXPECT_FLOAT_EQ(Pos(crate).y, y);
  EXPECT_EQ(World().OverlapPointAll({0.0f, y}).size(), 1u);
}

TEST_F(BodyTest, ColliderWithoutABodyFollowsItsObject) {
  GameObject* platform = MakeStaticBox(Eng(), "Platform", {0.0f, 0.0f}, {2.0f, 0.2f});
  EXPECT_EQ(World().OverlapPointAll({0.0f, 0.0f}).size(), 1u);
  platform->GetTransform().SetPosition(Vec2{5.0f, 1.0f});
  // No frame runs between the move and the queries, so the collider must have followed its object
  // by the time it is asked about.
  EXPECT_TRUE(World().OverlapPointAll({0.0f, 0.0f}).empty());
  EXPECT_EQ(World().OverlapPointAll({5.0f, 1.0f}).size(), 1u);
}

}  // namespace

namespace {

// Box2D puts a body to sleep after half a second of rest, and changing its gravity scale does not
// wake it. Without an explicit wake the box would hang in the air after the scale returns to 1.
TEST_F(BodyTest, RaisingTheGravityScaleWakesASleepingBody) {
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 5.0f}, {1.0f, 1.0f});
  Body(box)->SetGravityScale(0.0f);
  Driver().RunFrames(100);  // long enough for Box2D to put the still body to sleep
  const float restingY = Pos(box).y;
  Body(box)->SetGravityScale(1.0f);
  Driver().RunFrames(10);
  EXPECT_LT(Pos(box).y, restingY - 0.1f);
}

}  // namespace

// --- Impulses at a point ---

struct PointImpulse {
  const char* name;
  BodyType type;
  Vec2 point;  // world; the 2 x 1 box of 2 kg sits at the origin
  // Expected right after the impulse, with no step in between.
  Vec2 velocity;
  // Positive is counter-clockwise. The table works in rad/s and multiplies by 57.29578, so -2.4
  // becomes about -137.5.
  float degreesPerSecond;
};

class PointImpulseTest : public testsupport::PhysicsTest, public ::testing::WithParamInterface<PointImpulse> {};

// The impulse gives J / m = 4 / 2 = 2 m/s wherever it lands; only the spin depends on the point,
// as x Jy - y Jx over the inertia. For the point (1, -0.5) the x part drops out because the push
// has no y, leaving 0.5 x 4 / (5/6) = 2.4 rad/s.
TEST_P(PointImpulseTest, ChangesTheVelocityAndTheSpinAtOnce) {
  const PointImpulse& c = GetParam();
  World().SetGravity({0.0f, 0.0f});
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.0f}, {2.0f, 1.0f}, c.type);
  Rigidbody2D* body = Body(box);
  body->SetMass(2.0f);
  body->AddImpulseAtPosition({4.0f, 0.0f}, c.point);
  EXPECT_NEAR(body->Velocity().x, c.velocity.x, 1e-5f);
  EXPECT_NEAR(body->Velocity().y, c.velocity.y, 1e-5f);
  EXPECT_NEAR(body->AngularVelocity(), c.degreesPerSecond, 0.01f);
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

// Inertia of the box about its centre: 2 (2² + 1²) / 12 = 5/6; a push of 4 at 0.5 above the
// centre spins it at -0.5 x 4 / (5/6) = -2.4 rad/s.
INSTANTIATE_TEST_SUITE_P(
    Points, PointImpulseTest,
    ::testing::Values(PointImpulse{"AtTheCentreOnlyMoves", BodyType::Dynamic, {0.0f, 0.0f}, {2.0f, 0.0f}, 0.0f},
                      PointImpulse{"AboveTheCentreAlsoTurnsClockwise", BodyType::Dynamic, {0.0f, 0.5f}, {2.0f, 0.0f},
                                   -2.4f * 57.29578f},
                      PointImpulse{"BelowTheCentreTurnsTheOtherWay", BodyType::Dynamic, {1.0f, -0.5f}, {2.0f, 0.0f},
                                   2.4f * 57.29578f},
                      PointImpulse{"KinematicIgnoresIt", BodyType::Kinematic, {0.0f, 0.5f}, {0.0f, 0.0f}, 0.0f},
                      PointImpulse{"StaticIgnoresIt", BodyType::Static, {0.0f, 0.5f}, {0.0f, 0.0f}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ANonFiniteImpulseAtAPointIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Rigidbody2D* body = Body(MakeBox(Eng(), "Box", {0.0f, 0.0f}, {1.0f, 1.0f}));
  body->AddImpulseAtPosition({nan, 0.0f}, {0.0f, 0.0f});
  body->AddImpulseAtPosition({1.0f, 0.0f}, {0.0f, nan});
  EXPECT_EQ(log_.Count(LogLevel::Error, "is not finite; ignored"), 2) << log_.Dump();
  // In the second call the impulse is fine and only the point is bad. The velocity must still be
  // exactly zero, so both are checked before any part is applied.
  EXPECT_EQ(body->Velocity(), (Vec2{0.0f, 0.0f}));
}

// --- Continuous collision between moving bodies ---

struct BulletCase {
  const char* name;
  bool lineIsBullet;
  bool wallIsBullet;
  // Expected outcome: true if the line ends up beyond the wall without having touched it.
  bool passesThrough;
};

class BulletTest : public testsupport::PhysicsTest, public ::testing::WithParamInterface<BulletCase> {};

// A 1 kg line kicked as a blast kicks it reaches Box2D's cap of 2 m a step and jumps clean over a
// dynamic wall 0.8 wide, unless one of the two is a bullet.
TEST_P(BulletTest, AFastLineCrossesAThinMovingBodyOnlyWithoutTheFlag) {
  const BulletCase& c = GetParam();
  World().SetGravity({0.0f, 0.0f});
  GameObject* line = MakeEdgeLine(Eng(), "Line", StraightLine({0.0f, -1.0f}, {0.0f, 1.0f}, 9), 0.1f);
  GameObject* wall = MakeBox(Eng(), "Wall", {3.0f, 0.0f}, {0.8f, 0.9f});
  Body(line)->SetMass(1.0f);
  Body(line)->SetBullet(c.lineIsBullet);
  Body(wall)->SetBullet(c.wallIsBullet);
  // At 1 kg this asks for 100000 m/s, which the cap cuts to 2 m a step. The line stands at x = 2,
  // 4 and 6 after the three steps, while the wall spans 2.6 to 3.4, so no step ends with the two
  // overlapping.
  Body(line)->AddImpulse({100000.0f, 0.0f});
  Driver().RunFrames(3);
  if (c.passesThrough) {
    EXPECT_GT(Pos(line).x, 3.5f);
    EXPECT_NEAR(Pos(wall).x, 3.0f, 1e-4f) << "never touched";
  } else {
    EXPECT_LT(Pos(line).x, Pos(wall).x) << "stopped on the near side";
    EXPECT_GT(Body(wall)->Velocity().x, 1.0f) << "and pushed it";
  }
}

// Box2D sweeps a pair of dynamic bodies for a time of impact if either one is a bullet, so three
// of the four combinations stop the line.
INSTANTIATE_TEST_SUITE_P(Flags, BulletTest,
                         ::testing::Values(BulletCase{"NeitherIsABullet", false, false, true},
                                           BulletCase{"TheLineIsABullet", true, false, false},
                                           BulletCase{"TheWallIsABullet", false, true, false},
                                           BulletCase{"BothAreBullets", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag is set while the inactive object has no Box2D body, so the Rigidbody2D must keep it and
// apply it when the body is created.
TEST_F(BodyTest, TheBulletFlagIsKeptAcrossTypeChangesAndANewBody) {
  GameObject* box = Eng().CreateObject("Box");
  box->SetActive(false);
  auto* body = box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
  body->SetBullet(true);  // before Box2D has a body for it
  box->SetActive(true);
  Driver().RunFrame();
  ASSERT_NE(body->Box2DBody(), nullptr);
  EXPECT_TRUE(body->Box2DBody()->IsBullet());
  body->SetType(BodyType::Static);
  body->SetType(BodyType::Dynamic);
  EXPECT_TRUE(body->Box2DBody()->IsBullet());
  body->SetBullet(false);
  EXPECT_FALSE(body->IsBullet());
  EXPECT_FALSE(body->Box2DBody()->IsBullet());
}
