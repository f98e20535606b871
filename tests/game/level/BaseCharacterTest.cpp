/*
 * Checks how a character loses hit points, changes state and dies. Make builds a character and
 * records its state changes in events_, and most tests then pass a hand-built Contact straight to
 * the collision handlers, so the tag and speed are exact and no physics contact is needed. The
 * handlers ignore contacts during a grace period, so tests run PassGrace before they expect
 * damage. The last two tests let the physics world deliver the contacts itself. Sounds, log and
 * events pile up in the fixture, so loops over cases clear what they count.
 */
#include "game/level/BaseCharacter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/SaveController.h"
#include "platform/PlatformKits.h"
#include "platform/haptics/DesktopHaptics.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::Vec2;
using game::BaseCharacter;
using game::CharacterState;
using game::SoundType;
using game::TagsGlobal;

namespace {

// The same name gives an equal sprite, so a test can compare the shown sprite with Art("damaged")
// instead of keeping a pointer to the one it set.
engine::Sprite Art(const char* name) {
  return engine::Sprite{std::string("art/") + name + ".svg", {1, 1}, {0.5f, 0.5f}};
}

// Each stage gets a different sprite, so the sprite on show tells which stage the character chose.
game::ViewData Looks() {
  game::ViewData view;
  view.Stage1 = Art("normal");
  view.Stage2 = Art("damaged");
  view.Stage3 = Art("destroyed");
  view.StageEmotion = Art("emotion");
  return view;
}

class BaseCharacterTest : public testsupport::LevelTest {
 protected:
  // Haptics and the save controller are reached through statics, so each test points them at its
  // own objects. haptics_ is a member, which ties that pointer to the fixture's lifetime.
  BaseCharacterTest() {
    particles_ = MakeParticleHandler({2});
    platform::PlatformKits::SetHaptics(&haptics_);
    save_ = Eng().CreateObject("Save")->AddComponent<game::SaveController>();
    game::SaveController::instance = save_;
  }

  // The view is set before the subscription, so nothing SetView might raise ends up in events_.
  // Each entry reads "name:state", which lets a test check the order across several characters.
  BaseCharacter* Make(const std::string& name, Vec2 at, bool positive = false) {
    BaseCharacter* c = MakeCharacter(name, at, positive);
    c->_particleHandler = particles_;
    c->SetView(Looks());
    // The number can repeat: A and B made before any event both get 100. Each is added to its own
    // character's event, so the two don't meet.
    c->OnStateChanged.Add(engine::BindCallable<void(CharacterState)>(
        this, static_cast<unsigned>(events_.size() + 100),
        [this, name](CharacterState s) { events_.push_back(name + ":" + game::CharacterStateName(s)); }));
    return c;
  }

  // Something tagged `tag` (with a static body) that a contact can name as the other side.
  engine::GameObject* Other(const char* tag) {
    // The box stands at (20, 20), far from the characters near the origin, so the world makes no
    // contact of its own and only the hand-built one counts.
    engine::GameObject* o = MakeTaggedBox(std::string("Other ") + tag, tag, {20.0f, 20.0f}, {1.0f, 1.0f});
    o->AddComponent<engine::Rigidbody2D>()->SetType(engine::BodyType::Static);
    return o;
  }
  // Seen from self: collider is its own and the other* fields are the opposite side. The relative
  // velocity defaults to zero, so a test of line damage has to pass one.
  static engine::Collision2D Contact(BaseCharacter* self, engine::GameObject* other, Vec2 relativeVelocity = {}) {
    engine::Collision2D c;
    c.collider = self->Owner().GetComponent<engine::Collider2D>();
    c.otherCollider = other->GetComponent<engine::Collider2D>();
    c.otherObject = other;
    c.otherRigidbody = other->GetComponent<engine::Rigidbody2D>();
    c.relativeVelocity = relativeVelocity;
    return c;
  }
  static engine::Sprite Shown(BaseCharacter* c) { return c->_spriteRenderer->GetSprite(); }
  // Counts particle systems that are playing, so idle ones waiting in a pool don't add to the
  // result.
  std::size_t DeathEffects() {
    std::size_t playing = 0;
    for (auto* e : Eng().FindComponents<engine::ParticleSystem>(true))
      if (e->IsPlaying()) ++playing;
    return playing;
  }

  game::ParticleHandler* particles_ = nullptr;
  platform::DesktopHaptics haptics_;
  game::SaveController* save_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(BaseCharacterTest, ContactsDoNothingDuringTheGrace) {
  BaseCharacter* c = Make("C", {0, 0});
  engine::GameObject* ball = Other(TagsGlobal::TagBall);
  engine::GameObject* line = Other(TagsGlobal::TagLine);
  // 460 ms is still inside the grace and the further 80 ms, 540 in all, is past it. The two runs
  // bracket the moment when contacts start to count.
  Driver().RunForMs(460);
  c->OnCollisionEnter2D(Contact(c, ball));
  c->OnCollisionStay2D(Contact(c, line, {0, 5}));
  EXPECT_TRUE(c->_isDelayed);
  EXPECT_EQ(c->CharacterHP(), 50.0f);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_FALSE(log_.Contains("Damage"));
  Driver().RunForMs(80);
  EXPECT_FALSE(c->_isDelayed);
  // The same stay contact that was ignored before now takes its relative speed off the hit points:
  // 50 - 5 = 45.
  c->OnCollisionStay2D(Contact(c, line, {0, 5}));
  EXPECT_EQ(c->CharacterHP(), 45.0f);
}

TEST_F(BaseCharacterTest, LineHitsCountStrictlyAboveTheThresholdWithAMinimumOfOne) {
  struct Case {
    float speed;
    float damage;
    const char* log;
  };
  // A speed of 0.1 is the limit itself and costs nothing. 0.5 is above it but is raised to the
  // minimum of 1, while 4.2 is taken as it is.
  const std::vector<Case> cases = {{0.05f, 0.0f, nullptr},
                                   {0.1f, 0.0f, nullptr},
                                   {0.5f, 1.0f, "Get 1 Damage with Line"},
                                   {1.0f, 1.0f, "Get 1 Damage with Line"},
                                   {4.2f, 4.2f, "Get 4.2 Damage with Line"}};
  std::vector<BaseCharacter*> characters;
  // The characters stand 3 apart so that they don't touch each other while the grace runs.
  for (std::size_t i = 0; i < cases.size(); ++i) characters.push_back(Make("C" + std::to_string(i), {3.0f * i, 0}));
  engine::GameObject* line = Other(TagsGlobal::TagLine);
  PassGrace();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].speed);
    sounds_.clear();
    events_.clear();
    log_.Clear();
    // The velocity points down, yet the damage is positive: the size of the velocity counts, not
    // its sign. The collide sound plays even when the hit costs nothing.
    characters[i]->OnCollisionEnter2D(Contact(characters[i], line, {0.0f, -cases[i].speed}));
    EXPECT_FLOAT_EQ(characters[i]->CharacterHP(), 50.0f - cases[i].damage);
    EXPECT_EQ(CountSounds(SoundType::Collide), 1);
    EXPECT_EQ(events_.size(), cases[i].damage > 0.0f ? 1u : 0u);
    if (cases[i].log != nullptr) {
      EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, cases[i].log));
    }
  }
}

TEST_F(BaseCharacterTest, TheStateFollowsTheHitPoints) {
  struct Case {
    float reduction;
    CharacterState state;
    const char* sprite;
    bool active;
  };
  // The limits lie at 3 and 0 hit points. 50 - 47 = 3 is still Normal, 50 - 47.1 = 2.9 is Damaged,
  // 0 is Destroyed, and so is -30, since the hit points are not clamped at zero.
  const std::vector<Case> cases = {{47.0f, CharacterState::Normal, "normal", true},
                                   {47.1f, CharacterState::Damaged, "damaged", true},
                                   {50.0f, CharacterState::Destroyed, "destroyed", false},
                                   {80.0f, CharacterState::Destroyed, "destroyed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduction);
    BaseCharacter* ch = Make("C", {0, 0});
    events_.clear();
    sounds_.clear();
    ch->ForceHpReduction(c.reduction);
    EXPECT_EQ(ch->CharacterState(), c.state);
    // One event is raised for each reduction, even if the state stays the same: after 47 the list
    // holds "C:Normal".
    EXPECT_EQ(events_, std::vector<std::string>{std::string("C:") + game::CharacterStateName(c.state)});
    EXPECT_EQ(Shown(ch), Art(c.sprite));
    EXPECT_EQ(ch->Owner().ActiveSelf(), c.active);
    EXPECT_EQ(CountSounds(SoundType::Die), c.active ? 0 : 1);
    Eng().Destroy(&ch->Owner());
    Driver().RunFrame();
  }
}

TEST_F(BaseCharacterTest, GroundAndCharacterContactsKillOnlyAboveTheSampledSpeed) {
  struct Case {
    const char* tag;
    float sampled;
    float speedToDied;
    bool dies;
  };
  // The comparison is strict: 2 against 2 survives, and so does 0 against 0, while 0.5 against 0
  // dies.
  const std::vector<Case> cases = {
      {TagsGlobal::TagGround, 1.0f, 2.0f, false},   {TagsGlobal::TagGround, 2.0f, 2.0f, false},
      {TagsGlobal::TagGround, 3.0f, 2.0f, true},    {TagsGlobal::TagGround, 0.0f, 0.0f, false},
      {TagsGlobal::TagGround, 0.5f, 0.0f, true},    {TagsGlobal::TagCharacter, 1.0f, 2.0f, false},
      {TagsGlobal::TagCharacter, 3.0f, 2.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.sampled) + " vs " + std::to_string(c.speedToDied));
    BaseCharacter* ch = Make("C", {0, 0});
    BaseCharacter* other = c.tag == std::string(TagsGlobal::TagCharacter) ? Make("Other", {5, 0}) : nullptr;
    engine::GameObject* ground = other != nullptr ? &other->Owner() : Other(c.tag);
    PassGrace();
    // Both are set after the grace because the sampler writes speed while time runs and would
    // replace the value under test.
    ch->_speedToDied = c.speedToDied;
    ch->speed = c.sampled;
    // A fast relative speed changes nothing: only the sample counts.
    ch->OnCollisionEnter2D(Contact(ch, ground, {0, 30}));
    EXPECT_EQ(ch->CharacterState(), c.dies ? CharacterState::Destroyed : CharacterState::Normal);
    if (c.dies) {
      EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, std::string("Get 50 Damage with ") + c.tag));
    }
    if (other != nullptr) {
      // A deadly meeting takes 100 from the other character, 50 - 100 = -50, while the one whose
      // handler ran loses 50.
      EXPECT_EQ(other->CharacterHP(), c.dies ? -50.0f : 50.0f);
    }
    Eng().Destroy(&ch->Owner());
    Eng().Destroy(ground);
    Driver().RunFrame();
  }
}

// The handler compares the stored sample, not the body's velocity at the contact, because a body
// may already have been stopped by the time the contact is reported.
TEST_F(BaseCharacterTest, TheSpeedComparedIsTheLastSample) {
  BaseCharacter* ch = Make("C", {0, 0});
  engine::GameObject* ground = Other(TagsGlobal::TagGround);
  ch->_speedToDied = 2.0f;
  ch->Rigidbody->SetVelocity({0, -5});
  PassGrace();
  EXPECT_FLOAT_EQ(ch->speed, 5.0f);
  // Stopped now, but the sampler has not looked again yet.
  ch->Rigidbody->SetVelocity({0, 0});
  ch->OnCollisionEnter2D(Contact(ch, ground));
  EXPECT_EQ(ch->CharacterState(), CharacterState::Destroyed);

  BaseCharacter* slow = Make("Slow", {4, 0});
  slow->_speedToDied = 2.0f;
  slow->Rigidbody->SetVelocity({0, -5});
  PassGrace();
  slow->Rigidbody->SetVelocity({0, 0});
  // One sampling interval plus 20 ms makes sure that the sampler has run once since the stop and
  // stored 0.
  Driver().RunForMs(slow->_updateSpeedRate + 20);
  EXPECT_EQ(slow->speed, 0.0f);
  slow->OnCollisionEnter2D(Contact(slow, ground));
  EXPECT_EQ(slow->CharacterState(), CharacterState::Normal);
}

// Only A's handler is called, yet both die. B's event comes first, so a listener sees B destroyed
// while A still has its state from before the contact.
TEST_F(BaseCharacterTest, TwoCharactersMeetingTheOtherLosesFirst) {
  BaseCharacter* a = Make("A", {0, 0});
  BaseCharacter* b = Make("B", {3, 0});
  PassGrace();
  a->speed = 1.0f;
  a->OnCollisionEnter2D(Contact(a, &b->Owner()));
  EXPECT_EQ(events_, (std::vector<std::string>{"B:Destroyed", "A:Destroyed"}));
  EXPECT_EQ(b->CharacterHP(), -50.0f);
  EXPECT_EQ(a->CharacterHP(), 0.0f);
}

TEST_F(BaseCharacterTest, BallObjectAndFallKillAtAnySpeedOtherTagsDoNothing) {
  struct Case {
    const char* tag;
    bool kills;
    int collideSounds;
    const char* log;
  };
  // Tags are matched with their case, so "ball" does nothing. A fall kills without the collide
  // sound.
  const std::vector<Case> cases = {
      {TagsGlobal::TagBall, true, 1, "Get 50 Damage with Ball or Object"},
      {TagsGlobal::TagObject, true, 1, "Get 50 Damage with Ball or Object"},
      {TagsGlobal::TagFall, true, 0, "Get 50 Damage with fall"},
      {TagsGlobal::TagBomb, false, 0, nullptr},
      {TagsGlobal::TagInactive, false, 0, nullptr},
      {TagsGlobal::TagPlane, false, 0, nullptr},
      {"ball", false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    BaseCharacter* ch = Make("C", {0, 0});
    engine::GameObject* other = Other(c.tag);
    PassGrace();
    sounds_.clear();
    log_.Clear();
    // With a speed of zero, no speed check could cause the death, so the tag alone decides.
    ch->speed = 0.0f;
    ch->OnCollisionEnter2D(Contact(ch, other));
    EXPECT_EQ(ch->CharacterState(), c.kills ? CharacterState::Destroyed : CharacterState::Normal);
    EXPECT_EQ(CountSounds(SoundType::Collide), c.collideSounds);
    EXPECT_EQ(CountSounds(SoundType::Die), c.kills ? 1 : 0);
    if (c.log != nullptr) {
      EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.log));
    }
    // A destroyed character ignores everything after.
    sounds_.clear();
    ch->OnCollisionStay2D(Contact(ch, other));
    if (c.kills) {
      EXPECT_TRUE(sounds_.empty());
    }
    Eng().Destroy(&ch->Owner());
    Eng().Destroy(other);
    Driver().RunFrame();
  }
}

// A reduction is not stopped by an earlier death: the event and the die sound come again and the
// hit points go on to 0 - 10 = -10. A listener that counts deaths has to allow for repeats.
TEST_F(BaseCharacterTest, ForceHpReductionOnADestroyedCharacterRaisesAgain) {
  BaseCharacter* ch = Make("C", {0, 0});
  ch->ForceHpReduction(50.0f);
  ch->ForceHpReduction(10.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"C:Destroyed", "C:Destroyed"}));
  EXPECT_EQ(CountSounds(SoundType::Die), 2);
  EXPECT_EQ(ch->CharacterHP(), -10.0f);
}

TEST_F(BaseCharacterTest, SetViewOnADestroyedCharacterRepeatsTheDeath) {
  save_->SaveData.IsVibro = true;
  BaseCharacter* ch = Make("C", {0, 0});
  Driver().RunFrame();  // the effect pools
  ch->ForceHpReduction(50.0f);
  EXPECT_EQ(haptics_.Pulses(), 1);
  EXPECT_EQ(DeathEffects(), 1u);
  // Death switched the object off, so it is switched on again to show that SetView puts it back
  // into the destroyed state.
  ch->Owner().SetActive(true);
  ch->SetView(Looks());
  EXPECT_EQ(haptics_.Pulses(), 2);
  // The first effect is still playing, so a second one beside it proves that the effect was
  // started again.
  EXPECT_EQ(DeathEffects(), 2u);
  EXPECT_FALSE(ch->Owner().ActiveSelf());

  save_->SaveData.IsVibro = false;
  // The death repeats here as well, but with vibration off in the save the pulse count stays at 2.
  ch->SetView(Looks());
  EXPECT_EQ(haptics_.Pulses(), 2);
}

TEST_F(BaseCharacterTest, TheEmotionShowsWhileNormalAndNeverReplacesADamagedLook) {
  // Hidden 1500 ms, shown 500 ms, then hidden 3000 ms.
  for (int ms : {1500, 500, 3000}) random_->PushInt(ms);
  // The loop takes its waits from the queued numbers in order. It starts at 500 ms, so the emotion
  // shows from 2000 to 2500 ms; the checks at 1900, 2100 and 2600 ms fall on either side of those
  // changes.
  BaseCharacter* ch = Make("C", {0, 0});
  PassGrace();  // the loop starts at 500 ms, this is 600 ms
  Driver().RunForMs(1300);
  EXPECT_EQ(Shown(ch), Art("normal"));
  Driver().RunForMs(200);
  EXPECT_EQ(Shown(ch), Art("emotion"));
  Driver().RunForMs(500);
  EXPECT_EQ(Shown(ch), Art("normal"));

  // By now the first character has taken its 3000, so the next two numbers go to this one.
  BaseCharacter* hurt = Make("Hurt", {3, 0});
  for (int ms : {1500, 500}) random_->PushInt(ms);
  PassGrace();
  Driver().RunForMs(1500);
  ASSERT_EQ(Shown(hurt), Art("emotion"));
  hurt->ForceHpReduction(48.0f);
  EXPECT_EQ(Shown(hurt), Art("damaged"));
  // This runs past the end of the 500 ms show, where the loop would otherwise bring back the
  // normal look.
  Driver().RunForMs(2000);
  EXPECT_EQ(Shown(hurt), Art("damaged"));
}

TEST_F(BaseCharacterTest, ACharacterTagWithoutACharacterIsSkippedWithAnError) {
  BaseCharacter* ch = Make("C", {0, 0});
  engine::GameObject* impostor = Other(TagsGlobal::TagCharacter);
  PassGrace();
  ch->speed = 1.0f;
  ch->OnCollisionEnter2D(Contact(ch, impostor));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "without a BaseCharacter"));
  // The missing component stops only the other side's damage. The character still takes its own 50
  // and dies.
  EXPECT_EQ(ch->CharacterState(), CharacterState::Destroyed);
  EXPECT_EQ(events_, std::vector<std::string>{"C:Destroyed"});
}

TEST_F(BaseCharacterTest, NoDeathEffectIdLogsAnErrorAndTheDeathGoesOn) {
  BaseCharacter* ch = Make("C", {0, 0});
  ch->particles.clear();
  ch->ForceHpReduction(50.0f);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "particles is empty"));
  EXPECT_FALSE(ch->Owner().ActiveSelf());
  EXPECT_EQ(events_, std::vector<std::string>{"C:Destroyed"});
  EXPECT_EQ(CountSounds(SoundType::Die), 1);
}

TEST_F(BaseCharacterTest, ALineRestingOnACharacterSoundsOncePerStepAndDealsNothing) {
  World().SetGravity({0, 0});
  BaseCharacter* ch = Make("C", {0, 0});
  PassGrace();
  // A line of 12 segments lying across the character's top.
  engine::GameObject* line = engine::physics_testing::MakeEdgeLine(
      Eng(), "Line", engine::physics_testing::StraightLine({-1.2f, 0.59f}, {1.2f, 0.59f}, 13), 0.1f);
  line->SetTag(TagsGlobal::TagLine);
  // This frame takes in the line's first contact, so the ten frames after the clear hold resting
  // contacts only.
  Driver().RunFrame();
  sounds_.clear();
  Driver().RunFrames(10);
  // Ten steps give ten sounds although the line has 12 segments, so the sound goes by step and not
  // by segment. At rest the relative speed is under the damage limit, which leaves the hit points
  // at 50.
  EXPECT_EQ(CountSounds(SoundType::Collide), 10);
  EXPECT_EQ(ch->CharacterHP(), 50.0f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(BaseCharacterTest, ACharacterFallingFastDiesOnTheGround) {
  struct Case {
    float height;
    bool dies;
  };
  for (const Case c : {Case{3.0f, true}, Case{0.02f, false}}) {
    SCOPED_TRACE(c.height);
    engine::GameObject* ground = MakeTaggedBox("Ground", TagsGlobal::TagGround, {0, -1}, {10, 1});
    // The ground's top is at -1 + 0.5 = -0.5 and the character's half height is 0.5, so c.height
    // is exactly the gap it falls through.
    BaseCharacter* ch = Make("C", {0, -0.5f + 0.5f + c.height});
    ch->_speedToDied = 2.0f;
    // A short sampling interval keeps the stored speed close to the landing speed. With a long one
    // the last sample could date from early in the fall.
    ch->_updateSpeedRate = 20;
    // Held in place (kinematic) through the grace, then let go.
    PassGrace();
    ch->Rigidbody->SetType(engine::BodyType::Dynamic);
    Driver().RunForMs(1500);
    EXPECT_EQ(ch->CharacterState(), c.dies ? CharacterState::Destroyed : CharacterState::Normal);
    Eng().Destroy(&ch->Owner());
    Eng().Destroy(ground);
    Driver().RunFrame();
  }
}

}  // namespace
