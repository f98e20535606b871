// Contact delivery: enter, stay and exit per collider pair, triggers, per-pair ignoring, and what
// handlers that deactivate or destroy objects leave behind.

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_testing::ContactRecorder;
using physics_testing::MakeBox;
using physics_testing::MakeCircle;
using physics_testing::MakeStaticBox;

namespace {

// Drops and moves bodies and counts the contact events their components receive. Contacts found
// during a step are recorded, then delivered to the components on both objects, each seeing the
// collision from its own side. A pair of colliders gets one enter, a stay for each later step and
// one exit, however many fixtures touch. Handlers may deactivate or destroy objects during
// delivery, so events already recorded must be checked again before they are passed on. The
// recorders go on before the frames run, since they only hear what happens afterwards.
class ContactTest : public testsupport::PhysicsTest {};

TEST_F(ContactTest, BoxDroppedFiveMetresReportsItsImpactSpeed) {
  GameObject* ground = MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  // Bottom face 5 m above the ground's top.
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 5.5f}, {1.0f, 1.0f});
  auto* onBox = box->AddComponent<ContactRecorder>();
  auto* onGround = ground->AddComponent<ContactRecorder>();

  // The fall takes about a second, or 50 frames, so 200 is only a ceiling that keeps a missing
  // contact from looping on.
  ASSERT_TRUE(Driver().RunUntil([&] { return onBox->Count("Enter") > 0; }, 200));
  const Collision2D& hit = onBox->First("Enter")->collision;
  // sqrt(2 g h) = 9.90 m/s.
  EXPECT_NEAR(hit.relativeVelocity.Length(), 9.9f, 0.25f);
  // Relative velocity is the receiver's own minus the other's, so the falling box sees a negative
  // y and the ground the opposite.
  EXPECT_LT(hit.relativeVelocity.y, 0.0f);
  EXPECT_EQ(hit.otherObject.Get(), ground);
  // The ground has a collider but no Rigidbody2D, so handlers must expect an empty handle here.
  EXPECT_EQ(hit.otherRigidbody.Get(), nullptr);
  EXPECT_EQ(hit.collider.Get(), ColliderOf(box));
  // The normal points from the other object towards the receiver: up for the box, down for the
  // ground.
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_GE(hit.pointCount, 1);

  ASSERT_EQ(onGround->Count("Enter"), 1);
  const Collision2D& seen = onGround->First("Enter")->collision;
  EXPECT_EQ(seen.otherObject.Get(), box);
  EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(seen.normal.y, -1.0f, 1e-3f);
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

// The box starts 0.1 above the ground and lands within a few frames. Ten further frames must give
// exactly ten stays, the first of them one frame after the enter.
TEST_F(ContactTest, StayEveryLaterStepWhileTouchingThenOneExit) {
  MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.6f}, {1.0f, 1.0f});
  auto* rec = box->AddComponent<ContactRecorder>();
  ASSERT_TRUE(Driver().RunUntil([&] { return rec->Count("Enter") == 1; }, 50));
  const std::int64_t enterFrame = rec->First("Enter")->frame;
  Driver().RunFrames(10);
  EXPECT_EQ(rec->Count("Enter"), 1);
  EXPECT_EQ(rec->Count("Stay"), 10);  // not on the step it began
  EXPECT_EQ(rec->First("Stay")->frame, enterFrame + 1);
  EXPECT_EQ(rec->Count("Exit"), 0);

  // At 8 m/s upwards the box needs about 1.6 s to come down again, so it is still in the air
  // during the ten frames that follow and no second enter can blur the counts.
  Body(box)->SetVelocity({0.0f, 8.0f});
  Driver().RunFrames(5);
  EXPECT_EQ(rec->Count("Exit"), 1);
  const int staysBefore = rec->Count("Stay");
  Driver().RunFrames(5);
  EXPECT_EQ(rec->Count("Stay"), staysBefore);
}

// Box2D takes only convex polygons with few corners, so this outline becomes several fixtures,
// each with its own Box2D contact. The enter must come with the first of them and the exit only
// once the last has ended.
TEST_F(ContactTest, OneEnterPerColliderPairHoweverManyFixtures) {
  MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* comb = Eng().CreateObject("Comb");
  comb->GetTransform().SetPosition(Vec2{0.0f, 1.0f});
  comb->AddComponent<Rigidbody2D>();
  // A concave comb: several convex pieces, each touching the ground.
  comb->AddComponent<PolygonCollider2D>()->SetPoints({{-1.5f, 0.0f},
                                                      {-1.0f, 0.0f},
                                                      {-1.0f, 0.5f},
                                                      {-0.25f, 0.5f},
                                                      {-0.25f, 0.0f},
                                                      {0.25f, 0.0f},
                                                      {0.25f, 0.5f},
                                                      {1.0f, 0.5f},
                                                      {1.0f, 0.0f},
                                                      {1.5f, 0.0f},
                                                      {1.5f, 1.0f},
                                                      {-1.5f, 1.0f}});
  auto* rec = comb->AddComponent<ContactRecorder>();
  // With a single shape the test would prove nothing, so it stops here.
  ASSERT_GT(ColliderOf(comb)->ShapeCount(), 1u);
  Driver().RunFrames(60);
  EXPECT_EQ(rec->Count("Enter"), 1);
  // While the comb settles one tooth may lift as another still touches, and that must not count as
  // an exit.
  EXPECT_EQ(rec->Count("Exit"), 0);
}

// The ball meets the zone when its centre is at 0.75 and leaves it at -0.75, so it passes through
// enter, stay and exit on the way down.
TEST_F(ContactTest, TriggersReportOverlapsWithoutPushing) {
  GameObject* zone = MakeStaticBox(Eng(), "Zone", {0.0f, 0.0f}, {4.0f, 1.0f});
  ColliderOf(zone)->SetIsTrigger(true);
  auto* zoneRec = zone->AddComponent<ContactRecorder>();
  GameObject* ball = MakeCircle(Eng(), "Ball", {0.0f, 2.0f}, 0.25f);
  auto* ballRec = ball->AddComponent<ContactRecorder>();

  ASSERT_TRUE(Driver().RunUntil([&] { return ballRec->Count("TriggerExit") > 0; }, 200));
  EXPECT_EQ(ballRec->Count("TriggerEnter"), 1);
  EXPECT_GT(ballRec->Count("TriggerStay"), 0);
  EXPECT_EQ(ballRec->Count("Enter"), 0);
  EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRec->Count("TriggerExit"), 1);
  // Box2D computes no contact points for sensors, so handlers must not read a point from a trigger
  // event.
  EXPECT_EQ(ballRec->First("TriggerEnter")->collision.pointCount, 0);
  EXPECT_LT(Pos(ball).y, -0.5f);  // fell straight through
}

// The plate's top is at 0.1 and so is the box's bottom, so they touch from the start. After the
// switch the box sinks only about 0.02 in three frames and still overlaps the plate, so the exit
// must come from the change itself.
TEST_F(ContactTest, TurningIntoATriggerEndsTheContactAndBeginsTheOverlap) {
  GameObject* plate = MakeStaticBox(Eng(), "Plate", {0.0f, 0.0f}, {4.0f, 0.2f});
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.35f}, {0.5f, 0.5f});
  auto* rec = box->AddComponent<ContactRecorder>();
  Driver().RunFrames(5);
  ASSERT_EQ(rec->Count("Enter"), 1);
  ColliderOf(plate)->SetIsTrigger(true);
  Driver().RunFrames(3);
  EXPECT_EQ(rec->Count("Exit"), 1);
  EXPECT_EQ(rec->Count("TriggerEnter"), 1);
  EXPECT_EQ(rec->Count("Enter"), 1);
}

TEST_F(ContactTest, IgnoredPairPassesThroughAndCollidesAgainOnceRestored) {
  GameObject* plate = MakeStaticBox(Eng(), "Plate", {0.0f, 0.0f}, {4.0f, 0.2f});
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 1.0f}, {0.5f, 0.5f});
  auto* rec = box->AddComponent<ContactRecorder>();
  World().IgnoreCollision(ColliderOf(plate), ColliderOf(box));
  // Asked with the colliders swapped, because the ignored pair has no order.
  EXPECT_TRUE(World().IsCollisionIgnored(ColliderOf(box), ColliderOf(plate)));

  Driver().RunFrames(50);
  EXPECT_LT(Pos(box).y, -1.0f);
  EXPECT_EQ(rec->Count("Enter"), 0);

  // Back above the plate, at rest, with the pair restored: it lands.
  World().IgnoreCollision(ColliderOf(plate), ColliderOf(box), false);
  EXPECT_FALSE(World().IsCollisionIgnored(ColliderOf(box), ColliderOf(plate)));
  box->GetTransform().SetPosition(Vec2{0.0f, 1.0f});
  // After a second of falling the box moves at about 10 m/s, and moving its transform does not
  // stop it. Clearing the velocity makes this a plain drop from rest.
  Body(box)->SetVelocity({});
  Driver().RunFrames(60);
  EXPECT_EQ(rec->Count("Enter"), 1);
  // Resting height is the plate's half height plus the box's: 0.1 + 0.25 = 0.35.
  EXPECT_NEAR(Pos(box).y, 0.35f, 0.03f);
}

// The contact already exists when the pair is ignored, so it has to be ended with an exit and not
// merely barred from starting again.
TEST_F(ContactTest, IgnoringATouchingPairEndsItsContact) {
  GameObject* plate = MakeStaticBox(Eng(), "Plate", {0.0f, 0.0f}, {4.0f, 0.2f});
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 0.35f}, {0.5f, 0.5f});
  auto* rec = box->AddComponent<ContactRecorder>();
  Driver().RunFrames(10);
  ASSERT_EQ(rec->Count("Enter"), 1);
  World().IgnoreCollision(ColliderOf(box), ColliderOf(plate));
  World().IgnoreCollision(ColliderOf(box), ColliderOf(box));  // with itself: nothing to do
  Driver().RunFrames(30);
  EXPECT_EQ(rec->Count("Exit"), 1);
  EXPECT_LT(Pos(box).y, -0.5f);
}

// Counts into the test's own variable, which outlives the component.
class Witness : public Component {
 public:
  explicit Witness(int& heard) : heard_(heard) {}
  // All three hooks feed one count, so a single total shows whether any collision event got
  // through.
  void OnCollisionEnter2D(const Collision2D&) override { ++heard_; }
  void OnCollisionStay2D(const Collision2D&) override { ++heard_; }
  void OnCollisionExit2D(const Collision2D&) override { ++heard_; }

 private:
  int& heard_;
};

// Destroys or deactivates an object the first time its component hears of an enter.
class Reactor : public Component {
 public:
  enum class Action { Destroy, Deactivate };
  Action action = Action::Destroy;
  // A handle empties once its object is destroyed, which lets the hook test it before use.
  Handle<GameObject> target;
  int enters = 0;
  void OnCollisionEnter2D(const Collision2D&) override {
    // The count goes up on every enter, but only the first, when it was still 0, goes on to act.
    if (enters++ > 0 || !target) return;
    if (action == Action::Destroy)
      GetEngine().Destroy(target.Get());
    else
      target->SetActive(false);
  }
};

struct HandlerCase {
  const char* name;
  Reactor::Action action;
};

class HandlerActionTest : public testsupport::PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

// Both boxes start at the same height and land in the same step, so the enter for each is recorded
// before any handler runs. Whichever the ground hears of first, its reactor then takes the box
// away while the box's own enter is still waiting.
TEST_P(HandlerActionTest, NoLaterEventReachesTheObjectAHandlerTookAway) {
  // The ground is made first, so it hears of each pair first.
  GameObject* ground = MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 1.0f}, {0.5f, 0.5f});
  GameObject* other = MakeBox(Eng(), "Other", {2.0f, 1.0f}, {0.5f, 0.5f});
  auto* reactor = ground->AddComponent<Reactor>();
  reactor->action = GetParam().action;
  reactor->target = box;
  auto* groundRec = ground->AddComponent<ContactRecorder>();
  int heardByBox = 0;
  box->AddComponent<Witness>(heardByBox);
  auto* otherRec = other->AddComponent<ContactRecorder>();

  Driver().RunFrames(80);
  EXPECT_EQ(heardByBox, 0);  // not even the enter that was already recorded
  // The ground's recorder runs after its reactor and must still hear of both boxes; only the
  // removed object falls silent.
  EXPECT_EQ(groundRec->Count("Enter"), 2);
  EXPECT_EQ(otherRec->Count("Enter"), 1);
  EXPECT_GT(otherRec->Count("Stay"), 0);
  // The ground saw the box go.
  int exitsFromBox = 0;
  for (const auto& e : groundRec->events)
    if (e.hook == "Exit" && e.collision.otherCollider.Get() != ColliderOf(other)) ++exitsFromBox;
  EXPECT_EQ(exitsFromBox, 1);
  EXPECT_TRUE(log_.Entries().empty()) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Actions, HandlerActionTest,
                         ::testing::Values(HandlerCase{"Destroy", Reactor::Action::Destroy},
                                           HandlerCase{"Deactivate", Reactor::Action::Deactivate}),
                         [](const auto& info) { return std::string(info.param.name); });

// Components hear an event in the order they were added, so the reactor sits between two
// witnesses. The first has already heard the enter, and the second must be skipped although the
// delivery is under way.
TEST_F(ContactTest, HandlerThatDestroysItsOwnObjectSilencesItsOtherComponents) {
  MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* box = MakeBox(Eng(), "Box", {0.0f, 1.0f}, {0.5f, 0.5f});
  int before = 0;
  int after = 0;
  box->AddComponent<Witness>(before);
  box->AddComponent<Reactor>()->target = box;
  box->AddComponent<Witness>(after);
  // Kept as a handle because the raw pointer is no use once the box is destroyed.
  Handle<GameObject> handle = box;
  ASSERT_TRUE(Driver().RunUntil([&] { return !handle; }, 60));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
}

// The cart has the body but no collider, and its child has the collider but no body. One contact
// must reach the components of both objects, once each.
TEST_F(ContactTest, ComponentsOfTheBodysObjectHearOfChildColliders) {
  MakeStaticBox(Eng(), "Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* cart = Eng().CreateObject("Cart");
  cart->GetTransform().SetPosition(Vec2{0.0f, 1.0f});
  cart->AddComponent<Rigidbody2D>();
  auto* cartRec = cart->AddComponent<ContactRecorder>();
  GameObject* wheel = Eng().CreateObject("Wheel", cart);
  wheel->GetTransform().SetLocalPosition({0.0f, -0.25f, 0.0f});
  wheel->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* wheelRec = wheel->AddComponent<ContactRecorder>();
  Driver().RunFrames(60);
  EXPECT_EQ(wheelRec->Count("Enter"), 1);
  EXPECT_EQ(cartRec->Count("Enter"), 1);
  EXPECT_EQ(cartRec->First("Enter")->collision.collider.Get(), ColliderOf(wheel));
  EXPECT_EQ(ColliderOf(wheel)->AttachedRigidbody(), Body(cart));
  // The wheel's centre is 0.25 below the cart and its radius is 0.25, so the cart comes to rest at
  // 0.5.
  EXPECT_NEAR(Pos(cart).y, 0.5f, 0.03f);
}

}  // namespace
