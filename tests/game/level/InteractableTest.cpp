/*
 * Checks how tappable level objects react to taps, raise their effects and prepare themselves, in
 * an engine with no level around them. Most tests build a prop with Make, drive it with Tap or a
 * direct call, and then read the outcome from the captured log, the live particle objects, the
 * prop's tag and its body type. The log, the effect player and the engine are shared by all cases
 * of a table test, so each case clears the log where it counts lines and destroys its prop before
 * the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/level/FallDamageObj.h"
#include "game/level/FallingProp.h"
#include "game/level/HIngeObject.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopScreen.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::Vec2;
using game::ObjectType;
using game::TagsGlobal;

namespace {

// An interactable of no particular kind, raising the end effect as the hazards do.
class TestProp : public game::BaseInteractableObject {
 public:
  // Listeners of the event run inside this call: the end effect can be counted right after it,
  // with no frame in between.
  void RaiseEnd() { OnEnd.Raise(); }
  // Entries go by effect index, 0 for the start effect and 1 for the end effect. An empty or
  // absent entry leaves that effect its own length.
  void SetDurations(std::vector<std::optional<float>> seconds) { durationSeconds = std::move(seconds); }
};

class InteractableTest : public testsupport::LevelTest {
 protected:
  InteractableTest() {
    effects_ = MakeParticleHandler({0, 0});
    Driver().RunFrame();
  }

  // A prop on a 1x1 box at (0, 1) with effects 0 (start) and 1 (end), its references filled by the
  // authoring step, then configured by the level.
  template <typename T>
  T* Make(const char* tag, ObjectType type, bool isActivated = false) {
    // The body, collider and renderer are added before the prop component, so that the authoring
    // step finds them on the object.
    engine::GameObject* object = Eng().CreateObject("Prop");
    object->SetTag(tag);
    object->GetTransform().SetPosition(Vec2{0.0f, 1.0f});
    object->AddComponent<engine::Rigidbody2D>()->SetType(engine::BodyType::Dynamic);
    object->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    object->AddComponent<engine::SpriteRenderer>();
    T* prop = object->template AddComponent<T>();
    // Type and activation must be set before the authoring step, which reads them to decide
    // whether the prop is put to sleep.
    prop->_type = type;
    prop->_isActivated = isActivated;
    prop->particles = {0, 1};
    prop->OnAuthoring();
    prop->Configure();
    // In a level, Play hands over the effect player. Here it is done by hand, and has to happen
    // before the first tap that should show an effect.
    prop->_particleHandler = effects_;
    return prop;
  }
  engine::Rigidbody2D* Body(game::BaseInteractableObject* prop) {
    return prop->Owner().GetComponent<engine::Rigidbody2D>();
  }

  // The default point is the centre of the box that Make builds. Press and release are both queued
  // before the single frame, so one frame handles the whole tap. A second tap at the same point
  // still hits an awake prop, because one frame's fall is tiny against the box's half unit.
  void Tap(Vec2 world = {0.0f, 1.0f}) {
    input_.PushDown(Screen(world));
    input_.PushUp(Screen(world));
    Driver().RunFrame();
  }
  // Live effects whose object name has `part` ("Particle 0" for the start effect).
  std::size_t Effects(const std::string& part) {
    // An effect whose destruction has been requested is left out even while the search still
    // returns it, so the count drops as soon as the effect is told to go.
    std::size_t n = 0;
    for (auto* e : Eng().FindComponents<engine::ParticleSystem>(true))
      if (e->Owner().Name().find(part) != std::string::npos && !e->Owner().IsDestroyRequested()) ++n;
    return n;
  }
  // Counts since the last clearing of the log. The match is exact and relies on the object name
  // "Prop" given by Make.
  int Clicks() const {
    int n = 0;
    for (const auto& entry : log_.Entries())
      if (entry.message == "Click in Prop") ++n;
    return n;
  }

  game::ParticleHandler* effects_ = nullptr;
};

TEST_F(InteractableTest, TheAuthoringStepMakesADynamicActivatedObjectWaitForATap) {
  // Make starts the prop with a dynamic body, so the static body, the inactive tag and the
  // half-transparent colour checked below all come from the authoring step.
  game::FallingProp* sleeping = Make<game::FallingProp>(engine::GameObject::kUntagged, ObjectType::Dynamic, true);
  EXPECT_TRUE(sleeping->Owner().CompareTag(TagsGlobal::TagInactive));
  EXPECT_EQ(Body(sleeping)->Type(), engine::BodyType::Static);
  EXPECT_EQ(sleeping->_spriteRenderer()->GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));
  EXPECT_EQ(sleeping->_collider.Get(), sleeping->Owner().GetComponent<engine::Collider2D>());
}

TEST_F(InteractableTest, TapsAreAnsweredByTypeAndTag) {
  struct Case {
    const char* name;
    const char* tag;
    ObjectType type;
    bool isActivated;
    std::size_t startEffects;  // after two taps
    const char* tagAfter;
    engine::BodyType bodyAfter;
  };
  // Both taps are logged in every case, but the effects differ. The sleeping prop shows one: its
  // first tap wakes it and retags it as a ball, and the second finds an awake dynamic prop, which
  // only logs.
  const std::vector<Case> cases = {
      {"dynamic, awake: only the log", TagsGlobal::TagObject, ObjectType::Dynamic, false, 0, TagsGlobal::TagObject,
       engine::BodyType::Dynamic},
      {"static: the start effect on every tap", TagsGlobal::TagObject, ObjectType::Static, false, 2,
       TagsGlobal::TagObject, engine::BodyType::Dynamic},
      {"sleeping falling prop: wakes once", TagsGlobal::TagObject, ObjectType::Dynamic, true, 1, TagsGlobal::TagBall,
       engine::BodyType::Dynamic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    game::FallingProp* prop = Make<game::FallingProp>(c.tag, c.type, c.isActivated);
    Tap();
    Tap();
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(Effects("Particle 0"), c.startEffects);
    EXPECT_TRUE(prop->Owner().CompareTag(c.tagAfter));
    EXPECT_EQ(Body(prop)->Type(), c.bodyAfter);
    Eng().Destroy(&prop->Owner());
    // The start effects last 1000 ms by their own length. Waiting 1100 ms lets them run out, so
    // that the next case counts from zero.
    Driver().RunForMs(1100);
  }
}

TEST_F(InteractableTest, AWokenFallingPropIsAnOpaqueBallThatFalls) {
  game::FallingProp* prop = Make<game::FallingProp>(TagsGlobal::TagObject, ObjectType::Dynamic, true);
  Tap();
  EXPECT_TRUE(prop->Owner().CompareTag(TagsGlobal::TagBall));
  EXPECT_EQ(prop->_spriteRenderer()->GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // Outside a level there is nothing to collide again with: an error, and the wake goes on.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "is not inside a level"));
  // The height is read after the tap's frame, so the comparison covers only the ten frames that
  // follow the wake.
  const float y = prop->GetTransform().Position().y;
  Driver().RunFrames(10);
  EXPECT_LT(prop->GetTransform().Position().y, y);
}

TEST_F(InteractableTest, TapsWaitWhileTheShopOrTheSettingsAreOpen) {
  struct Case {
    const char* name;
    int shop;  // -1: no listener, else the answer
    int settings;
    bool counts;
  };
  const std::vector<Case> cases = {{"no listeners", -1, -1, true},
                                   {"both closed", 0, 0, true},
                                   {"shop open", 1, -1, false},
                                   {"settings open", 0, 1, false},
                                   {"settings open, shop not listening", -1, 1, false}};
  // The two events are static and keep their listeners from one case to the next, hence the
  // clearing at the start of each. Having no listener (-1) is a different case from a listener
  // that answers false (0), though both let the tap through.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::ShopScreen::OnShopOpened.Clear();
    game::SettingsPanel::OnSettingsOpened.Clear();
    if (c.shop >= 0) {
      // The answer is captured by value, so the listener does not depend on the loop's case once
      // it is bound.
      game::ShopScreen::OnShopOpened.Add(engine::BindCallable<bool()>(this, 3, [open = c.shop == 1] { return open; }));
    }
    if (c.settings >= 0) {
      game::SettingsPanel::OnSettingsOpened.Add(
          engine::BindCallable<bool()>(this, 4, [open = c.settings == 1] { return open; }));
    }
    log_.Clear();
    game::FallingProp* prop = Make<game::FallingProp>(TagsGlobal::TagObject, ObjectType::Static);
    Tap();
    // A held-back tap leaves neither a click line nor an effect, so the check for open panels
    // comes before both.
    EXPECT_EQ(Clicks(), c.counts ? 1 : 0);
    EXPECT_EQ(Effects("Particle 0"), c.counts ? 1u : 0u);
    Eng().Destroy(&prop->Owner());
    Driver().RunForMs(1100);
  }
}

TEST_F(InteractableTest, EffectsLastTheirDurationsOrTheirOwnLength) {
  struct Case {
    const char* name;
    std::vector<std::optional<float>> durations;
    int startMs;  // how long the start effect plays
    int endMs;
  };
  const std::vector<Case> cases = {{"no durations: own lengths", {}, 1000, 1000},
                                   {"start 0.3 s, end own length", {0.3f, std::nullopt}, 300, 1000},
                                   {"start only", {0.5f}, 500, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProp* prop = Make<TestProp>(TagsGlobal::TagObject, ObjectType::Static);
    prop->SetDurations(c.durations);
    Tap();
    prop->RaiseEnd();
    EXPECT_EQ(Effects("Particle 0"), 1u);
    EXPECT_EQ(Effects("Particle 1"), 1u);
    int elapsedMs = 0;
    // Takes a time counted from the start of the effects and runs only the part not yet run.
    // Targets must therefore not go backwards.
    auto runTo = [&](int ms) {
      Driver().RunForMs(ms - elapsedMs);
      elapsedMs = ms;
    };
    // Each effect is checked 40 ms before and 40 ms after its expected end, which leaves room for
    // the length of a frame. The end effect must still be alive here because no case ends it
    // before the start effect.
    runTo(c.startMs - 40);
    EXPECT_EQ(Effects("Particle 0"), 1u);
    EXPECT_EQ(Effects("Particle 1"), 1u);
    runTo(c.startMs + 40);
    EXPECT_EQ(Effects("Particle 0"), 0u);
    // With 300 and 1000 ms there is room for a separate look at 960 ms. With 1000 and 1000 ms the
    // clock already stands at 1040, and going to 960 would mean running backwards.
    if (c.endMs > c.startMs + 80) {
      runTo(c.endMs - 40);
      EXPECT_EQ(Effects("Particle 1"), 1u);
    }
    runTo(std::max(c.endMs + 40, elapsedMs));
    EXPECT_EQ(Effects("Particle 1"), 0u);
    Eng().Destroy(&prop->Owner());
    Driver().RunFrame();
  }
}

TEST_F(InteractableTest, AnEffectCanBeAttachedToTheObject) {
  TestProp* prop = Make<TestProp>(TagsGlobal::TagObject, ObjectType::Static);
  // Entry 0 is false, so the start effect becomes a child of the prop instead of standing free in
  // the world.
  prop->isWorldParticle = {false, true};
  Tap();
  std::vector<engine::GameObject*> attached;
  for (auto* e : Eng().FindComponents<engine::ParticleSystem>(true))
    if (e->Owner().Parent() == &prop->Owner()) attached.push_back(&e->Owner());
  EXPECT_EQ(attached.size(), 1u);
}

TEST_F(InteractableTest, TheEndEffectOfADestroyedObjectOnlyWarns) {
  TestProp* prop = Make<TestProp>(TagsGlobal::TagObject, ObjectType::Static);
  Eng().Destroy(&prop->Owner());
  // Destroy only files a request, and no frame has run since. The pointer still works, and the
  // event reaches an object that is already on its way out.
  prop->RaiseEnd();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "Object has been destroyed"));
  EXPECT_EQ(Effects("Particle 1"), 0u);
}

TEST_F(InteractableTest, MissingEffectIdsAreSkippedWithAnErrorAndTheWakeGoesOn) {
  game::FallingProp* prop = Make<game::FallingProp>(TagsGlobal::TagObject, ObjectType::Dynamic, true);
  // With no entry 0 the start effect cannot be looked up, yet the tag and the body must still
  // change: the wake does not hang on its effect.
  prop->particles.clear();
  Tap();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "particles has no entry 0"));
  EXPECT_TRUE(prop->Owner().CompareTag(TagsGlobal::TagBall));
  EXPECT_EQ(Body(prop)->Type(), engine::BodyType::Dynamic);

  TestProp* other = Make<TestProp>(TagsGlobal::TagObject, ObjectType::Static);
  // Here entry 1 exists, but the effect player knows no id 9. This is a different failure from an
  // absent entry, and it has its own message.
  other->particles = {0, 9};
  other->RaiseEnd();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "effect id 9"));
}

TEST_F(InteractableTest, ConfigureAndLineEndedLeaveTheirTraces) {
  game::FallingProp* prop = Make<game::FallingProp>(TagsGlobal::TagObject, ObjectType::Dynamic);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Object Prop is configured"));
  prop->OnLineEnded();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Line draw end"));
}

TEST_F(InteractableTest, AHingedObjectPutsBothCentresOfMassOnTheirOrigins) {
  engine::GameObject* sprite = Eng().CreateObject("Sprite");
  auto* spriteRb = sprite->AddComponent<engine::Rigidbody2D>();
  sprite->AddComponent<engine::BoxCollider2D>()->SetOffset({1.0f, 0.5f});
  auto* hinge = Make<game::HIngeObject>(TagsGlobal::TagObject, ObjectType::Dynamic);
  Body(hinge)->Owner().GetComponent<engine::BoxCollider2D>()->SetOffset({-0.5f, 0.0f});
  hinge->_spriteRb = spriteRb;
  // Make has already configured the hinge once, before the sprite's body was assigned and the
  // boxes were shifted. The second call is the one under test: it must bring both centres of mass
  // back to (0, 0) despite the offsets.
  hinge->Configure();
  EXPECT_EQ(Body(hinge)->CenterOfMass(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(spriteRb->CenterOfMass(), Vec2(0.0f, 0.0f));
}

TEST_F(InteractableTest, TheFallZoneIgnoresTheCollidersItIsGiven) {
  engine::GameObject* zone = MakeTaggedBox("Fall", TagsGlobal::TagFall, {0, -4}, {10, 1});
  auto* fall = zone->AddComponent<game::FallDamageObj>();
  fall->OnAuthoring();
  ASSERT_TRUE(fall->_collider);
  engine::GameObject* a = MakeTaggedBox("A", TagsGlobal::TagInactive, {0, 0}, {1, 1});
  engine::GameObject* b = MakeTaggedBox("B", TagsGlobal::TagInactive, {2, 0}, {1, 1});
  engine::Collider2D* ca = a->GetComponent<engine::Collider2D>();
  engine::Collider2D* cb = b->GetComponent<engine::Collider2D>();
  fall->Configure({ca, cb});
  EXPECT_TRUE(World().IsCollisionIgnored(fall->_collider.Get(), ca));
  EXPECT_TRUE(World().IsCollisionIgnored(fall->_collider.Get(), cb));
  // Only pairs with the zone are switched off. The colliders handed over keep colliding with each
  // other.
  EXPECT_FALSE(World().IsCollisionIgnored(ca, cb));
}

TEST_F(InteractableTest, InteractablesTakeNoShapeProfile) {
  game::FallingProp* prop = Make<game::FallingProp>(TagsGlobal::TagObject, ObjectType::Dynamic);
  EXPECT_FALSE(prop->SetCustomObj(engine::SpriteShapeProfile{}));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "SetCustomObj is not implemented"));
  // Called with a value it stores the type, and called without one it reads it back. This works
  // even though the profile itself is refused.
  prop->_customType(game::CustomType::Falling);
  EXPECT_EQ(prop->_customType(), game::CustomType::Falling);
}

}  // namespace
