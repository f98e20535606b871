// The bomb: what lights it, the fuse in scaled game time, the blast's impulse, chain and damage,
// the wake by a tap, and what a fuse does when its level has gone.
#include "game/level/BombObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/game/level/HazardTestSupport.h"

using engine::BodyType;
using engine::Vec2;
using engine::Vec3;
using game::SoundType;
using game::TagsGlobal;
using testsupport::BombProbe;

namespace {

// The plain tests need a fixture name of their own, since GoogleTest does not let TEST_F and
// TEST_P share one.
class BombTest : public testsupport::HazardTest {};

// --- Lighting ---

struct LightCase {
  const char* name;
  const char* tag;  // of the body that drops onto the bomb
  // A sleeping bomb carries the inactive tag and can't be lit by another bomb's blast, though a
  // contact still lights it.
  bool asleep;
  bool lights;
};

class BombLightTest : public testsupport::HazardTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(BombLightTest, OnlyTheHazardTagsLightItOnTheirFirstContact) {
  const LightCase& c = GetParam();
  BombProbe* bomb = MakeBomb("Bomb", {0.0f, 0.0f, 0.0f}, 1000.0f, c.asleep);
  // The body starts just above the bomb and drops onto it. The 1000 ms fuse outlasts the 15
  // frames, 300 ms, so the bomb and its fuse effect are still there to be checked.
  MakeMover("Dropped", c.tag, {0.0f, 0.52f});
  Driver().RunFrames(15);  // it lands and rests on the bomb: one enter, then stays

  EXPECT_EQ(bomb->_isDetonatied, c.lights);
  // The sound goes with the lighting and not with the touch: a ground or untagged body lands in
  // silence, and the resting contacts after the first add no more.
  EXPECT_EQ(CountSounds(SoundType::Collide), c.lights ? 1 : 0);
  EXPECT_EQ(LiveEffects(kFuseEffect), c.lights ? 1u : 0u);
  EXPECT_EQ(bomb->Owner().Tag(), c.asleep ? TagsGlobal::TagInactive : TagsGlobal::TagBomb) << "a lit bomb keeps its tag";
}

// Sleep makes no difference to a contact, so Ball and Character appear both ways. Another bomb's
// touch doesn't light it, as bombs set each other off through the blast alone.
INSTANTIATE_TEST_SUITE_P(
    Tags, BombLightTest,
    ::testing::Values(LightCase{"Ball", TagsGlobal::TagBall, false, true},
                      LightCase{"Object", TagsGlobal::TagObject, false, true},
                      LightCase{"Line", TagsGlobal::TagLine, false, true},
                      LightCase{"Character", TagsGlobal::TagCharacter, false, true},
                      LightCase{"CharacterOnASleepingBomb", TagsGlobal::TagCharacter, true, true},
                      LightCase{"BallOnASleepingBomb", TagsGlobal::TagBall, true, true},
                      LightCase{"Ground", TagsGlobal::TagGround, false, false},
                      LightCase{"AnotherBomb", TagsGlobal::TagBomb, false, false},
                      LightCase{"ASleepingProp", TagsGlobal::TagInactive, false, false},
                      LightCase{"Untagged", "Untagged", false, false},
                      LightCase{"WrongCase", "ball", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombTest, ASecondContactWhileTheFuseBurnsChangesNothing) {
  BombProbe* bomb = MakeBomb("Bomb", {0.0f, 0.0f, 0.0f});
  MakeMover("First", TagsGlobal::TagBall, {-0.2f, 0.52f});
  Driver().RunFrames(10);
  ASSERT_TRUE(bomb->_isDetonatied);
  // The collide sound marks the frame of the lighting, from which the fuse is measured.
  const std::int64_t lit = FrameOf(SoundType::Collide);
  MakeMover("Second", TagsGlobal::TagObject, {0.25f, 0.55f});
  MakeMover("Third", TagsGlobal::TagCharacter, {0.55f, 0.0f}, {-1.0f, 0.0f});
  ASSERT_TRUE(RunUntilBlast());
  EXPECT_EQ(CountSounds(SoundType::Collide), 1);
  // 1000 ms at 20 ms a frame is 50 frames. A fuse started again by the second or third body would
  // end later.
  EXPECT_EQ(FrameOf(SoundType::Bomb) - lit, 50) << "the first contact's fuse, not a later one's";
  // 60 frames are longer than a whole fuse, so a second fuse started by a later contact would have
  // gone off by now.
  Driver().RunFrames(60);
  EXPECT_EQ(CountSounds(SoundType::Bomb), 1) << "it explodes once";
}

// --- The fuse ---

struct FuseCase {
  const char* name;
  // In milliseconds of game time. The effect's length below is the same value in seconds, with a
  // negative fuse counted as 0.
  float fuseMs;
  // Set only after the lighting contact, so it slows the fuse and not the ball's drop.
  double timeScale;
  std::int64_t frames;     // from the lighting contact to the blast; -1: none within 5 s of frames
  float effectSeconds;     // the fuse effect's length
};

class BombFuseTest : public testsupport::HazardTest, public ::testing::WithParamInterface<FuseCase> {};

TEST_P(BombFuseTest, BurnsInScaledGameTime) {
  const FuseCase& c = GetParam();
  BombProbe* bomb = MakeBomb("Bomb", {0.0f, 0.0f, 0.0f}, c.fuseMs);
  MakeMover("Ball", TagsGlobal::TagBall, {0.0f, 0.52f});
  // FrameOf gives -1 until the sound has played, so this stops at the lighting contact or fails
  // after 20 frames.
  ASSERT_TRUE(Driver().RunUntil([this] { return FrameOf(SoundType::Collide) >= 0; }, 20));
  // The fallback of -1 makes a missing length fail. The effect keeps the fraction, 12.7 ms
  // becoming 0.0127 s, even though the fuse itself is cut to whole milliseconds.
  ASSERT_NEAR(bomb->durationSeconds[0].value_or(-1.0f), c.effectSeconds, 1e-6f);
  EXPECT_FALSE(bomb->durationSeconds[1].has_value()) << "the blast effect plays its own length";
  Eng().GetTime().SetTimeScale(c.timeScale);
  // 250 frames are the 5 s named in the case, well beyond the longest fuse that ends, which takes
  // 100 frames.
  const bool blasted = RunUntilBlast(250);
  if (c.frames < 0) {
    EXPECT_FALSE(blasted);
    EXPECT_NE(Eng().FindObject("Bomb"), nullptr);
    return;
  }
  ASSERT_TRUE(blasted);
  EXPECT_EQ(FrameOf(SoundType::Bomb) - FrameOf(SoundType::Collide), c.frames);
}

// At half speed a 20 ms frame burns 10 ms, so 1000 ms take 100 frames. The 12.7 ms and the
// negative fuse both take one frame: even an empty fuse lets the blast come a frame after the
// contact, not within it.
INSTANTIATE_TEST_SUITE_P(Fuses, BombFuseTest,
                         ::testing::Values(FuseCase{"OneSecond", 1000.0f, 1.0, 50, 1.0f},
                                           FuseCase{"HalfSpeedTakesTwiceTheFrames", 1000.0f, 0.5, 100, 1.0f},
                                           FuseCase{"StandstillNeverEnds", 1000.0f, 0.0, -1, 1.0f},
                                           FuseCase{"FractionsAreTruncated", 12.7f, 1.0, 1, 0.0127f},
                                           FuseCase{"ANegativeFuseCountsAsZero", -300.0f, 1.0, 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombTest, AFuseAtAStandstillGoesOnWhenTimeRunsAgain) {
  MakeBomb("Bomb", {0.0f, 0.0f, 0.0f});
  MakeMover("Ball", TagsGlobal::TagBall, {0.0f, 0.52f});
  ASSERT_TRUE(Driver().RunUntil([this] { return FrameOf(SoundType::Collide) >= 0; }, 20));
  Driver().RunFrames(20);  // 400 ms burnt
  Eng().GetTime().SetTimeScale(0.0);
  // Ten seconds of frames at a standstill, many times the fuse, burn nothing.
  Driver().RunFrames(500);
  EXPECT_EQ(FrameOf(SoundType::Bomb), -1);
  Eng().GetTime().SetTimeScale(1.0);
  ASSERT_TRUE(RunUntilBlast());
  // 20 frames before the stop, 500 during it and 30 for the 600 ms left make 550. The fuse keeps
  // what it had burnt and does not start over.
  EXPECT_EQ(FrameOf(SoundType::Bomb) - FrameOf(SoundType::Collide), 550);
}

// --- The blast ---

enum class Target { Box, OffCentre, TwoColliders, Line, Ring, Static, Kinematic, NoBody };

// One body placed near a bomb, with the velocity that a single blast should leave it with.
struct BlastCase {
  const char* name;
  Target target;
  Vec2 at;           // the target's position; the bomb is at the origin
  float bombDepth;   // the bomb's z
  // The blast gives an impulse, so the speed expected is the impulse divided by this mass.
  float mass;
  Vec2 velocity;     // read right after the blast
  bool bullet;       // made a bullet by the push
};

class BombBlastTest : public testsupport::HazardTest, public ::testing::WithParamInterface<BlastCase> {
 protected:
  // Builds the case's body in the form its target asks for. The bomb pushes once per collider, so
  // the number of colliders matters as much as their shape.
  engine::GameObject* MakeTarget(const BlastCase& c) {
    engine::GameObject* object = Eng().CreateObject("Target");
    object->GetTransform().SetPosition(c.at);
    // A collider alone, with nothing to push: the blast finds it and has to pass over it.
    if (c.target == Target::NoBody) {
      object->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
      return object;
    }
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    if (c.target == Target::Static) body->SetType(BodyType::Static);
    if (c.target == Target::Kinematic) body->SetType(BodyType::Kinematic);
    switch (c.target) {
      case Target::TwoColliders:
        object->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        break;
      case Target::Line:
        object->SetTag(TagsGlobal::TagLine);
        // 13 points make 12 segments in a single collider, so the line should get one push and not
        // twelve.
        object->AddComponent<engine::EdgeCollider2D>()->SetPoints(
            engine::physics_testing::StraightLine({0.0f, -0.6f}, {0.0f, 0.6f}, 13));
        break;
      case Target::Ring:
        // Its centre of mass sits on the bomb, its two pieces 1.1 above and below.
        for (float y : {-1.1f, 1.1f}) {
          auto* piece = object->AddComponent<engine::BoxCollider2D>();
          piece->SetSize({0.2f, 0.2f});
          piece->SetOffset({0.0f, y});
        }
        break;
      default:
        object->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    }
    // The object's origin stays level with the bomb while its centre of mass is 0.5 higher, so the
    // two give different push directions and the test can tell which one is used.
    if (c.target == Target::OffCentre) body->SetCenterOfMass({0.0f, 0.5f});
    body->SetMass(c.mass);
    return object;
  }
};

TEST_P(BombBlastTest, PushesEachColliderOnceAlongBombToCentreOfMass) {
  const BlastCase& c = GetParam();
  // Without gravity the velocity read after the blast comes from the push alone.
  World().SetGravity({0.0f, 0.0f});
  // An empty fuse brings the blast one frame after the lighter's touch, before the target can
  // drift or be touched.
  MakeBomb("Bomb", {0.0f, 0.0f, c.bombDepth}, 0.0f);
  engine::GameObject* target = MakeTarget(c);
  // The lighter comes in from below, well away from the target's line to the bomb.
  MakeMover("Lighter", TagsGlobal::TagBall, {0.0f, -0.6f}, {0.0f, 2.0f});
  ASSERT_TRUE(RunUntilBlast(20));

  engine::Rigidbody2D* body = target->GetComponent<engine::Rigidbody2D>();
  if (body != nullptr) {
    // The tolerance grows with the expected speed, as large floats are coarser, and the fixed 1e-3
    // covers the cases that expect zero.
    EXPECT_NEAR(body->Velocity().x, c.velocity.x, std::abs(c.velocity.x) * 1e-5f + 1e-3f);
    EXPECT_NEAR(body->Velocity().y, c.velocity.y, std::abs(c.velocity.y) * 1e-5f + 1e-3f);
    EXPECT_EQ(body->IsBullet(), c.bullet);
  }
  // The bomb's removal takes effect by the next frame, so it is looked for only after this one.
  Driver().RunFrame();
  if (c.target == Target::Static || c.target == Target::NoBody) {
    EXPECT_EQ(Pos(target), c.at) << "static bodies do not move";
  }
  EXPECT_EQ(Eng().FindObject("Bomb"), nullptr) << "the bomb removes itself";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "Bomb")) << log_.Dump();
}

// Taken from the class, so the expected velocities follow if the constant is changed.
constexpr float kImpulse = game::BombObject::kBlastImpulse;

// The push has full strength at any distance in range: (-0.6, 0.8) is 1 away and still gets all of
// it. With a centre of mass at (0.5, 0.5) each axis gets 0.7071. Two colliders on mass 2 give 2 x
// impulse / 2. A bomb 1 deeper, with the target 0.5 to the side, is sqrt(1.25) = 1.118 away, so
// 0.5 / 1.118 = 0.447 stays in the plane. A centre right on the bomb has no direction and gets
// nothing, not even the bullet flag.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BombBlastTest,
    ::testing::Values(
        BlastCase{"ADynamicBodyGetsTheImpulseOverItsMass", Target::Box, {0.8f, 0.0f}, 0.0f, 2.0f, {kImpulse / 2, 0.0f}, true},
        BlastCase{"AlongBombToCentre", Target::Box, {-0.6f, 0.8f}, 0.0f, 4.0f, {-0.6f * kImpulse / 4, 0.8f * kImpulse / 4}, true},
        BlastCase{"TowardsTheCentreOfMassNotTheOrigin", Target::OffCentre, {0.5f, 0.0f}, 0.0f, 1.0f,
                  {0.70710678f * kImpulse, 0.70710678f * kImpulse}, true},
        BlastCase{"TwoCollidersTwoImpulses", Target::TwoColliders, {0.0f, 0.8f}, 0.0f, 2.0f, {0.0f, kImpulse}, true},
        BlastCase{"TheLineGetsOne", Target::Line, {0.9f, 0.0f}, 0.0f, 10.0f, {kImpulse / 10, 0.0f}, true},
        BlastCase{"ACentreOnTheBombGetsNoPush", Target::Ring, {0.0f, 0.0f}, 0.0f, 1.0f, {0.0f, 0.0f}, false},
        BlastCase{"ABombAtAnotherDepthPushesLessInThePlane", Target::Box, {0.5f, 0.0f}, 1.0f, 1.0f,
                  {0.4472136f * kImpulse, 0.0f}, true},
        BlastCase{"OutOfRangeNothing", Target::Box, {1.9f, 0.0f}, 0.0f, 1.0f, {0.0f, 0.0f}, false},
        BlastCase{"AStaticBodyStays", Target::Static, {0.8f, 0.0f}, 0.0f, 1.0f, {0.0f, 0.0f}, false},
        BlastCase{"AKinematicBodyStays", Target::Kinematic, {0.8f, 0.0f}, 0.0f, 1.0f, {0.0f, 0.0f}, false},
        BlastCase{"AColliderWithoutABodyIsSkipped", Target::NoBody, {0.8f, 0.0f}, 0.0f, 1.0f, {0.0f, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The fault this mends: a line kicked to 100 m/s crossed a 0.8-wide character in one step.
TEST_F(BombTest, ALineThrownByTheBlastIsStoppedByTheCharacterInItsWay) {
  World().SetGravity({0.0f, 0.0f});
  engine::GameObject* hero = MakeMover("Hero", TagsGlobal::TagCharacter, {3.0f, 0.0f});
  // The near side of the box is at 3 - 0.4 = 2.6, and the line must end up left of its centre.
  hero->GetComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.9f});
  auto* character = hero->AddComponent<game::BaseCharacter>();
  character->Rigidbody = hero->GetComponent<engine::Rigidbody2D>();
  // This character is put together by hand, so it needs an effect id and a handler of its own
  // before its death can play an effect.
  character->particles = {0};
  character->_particleHandler = effects_;
  // The character's grace has to be over first, or it would ignore the line's hit.
  PassGrace();
  ASSERT_TRUE(Body(hero)->IsBullet()) << "set by the character's start";
  MakeBomb("Bomb", {0.0f, 0.0f, 0.0f}, 0.0f);
  // A line as drawn (not yet a bullet here), drifting onto the bomb: its touch lights it.
  engine::GameObject* line = engine::physics_testing::MakeEdgeLine(
      Eng(), "Line", engine::physics_testing::StraightLine({0.0f, -0.6f}, {0.0f, 0.6f}, 13), 0.1f,
      BodyType::Dynamic, {0.45f, 0.0f});
  line->SetTag(TagsGlobal::TagLine);
  // With mass 1 the line's speed after the blast equals the impulse.
  Body(line)->SetMass(1.0f);
  Body(line)->SetVelocity({-0.5f, 0.0f});
  ASSERT_TRUE(RunUntilBlast(20));
  // At more than 1000 units a second the line covers over 20 units in a 20 ms step, many times the
  // width of the character.
  ASSERT_GT(Body(line)->Velocity().x, 1000.0f);
  EXPECT_TRUE(Body(line)->IsBullet()) << "made a bullet by the push";
  // Without the flag the line is past the character by the next step, untouched.
  ASSERT_TRUE(Driver().RunUntil([&] { return character->CharacterState() != game::CharacterState::Normal; }, 10))
      << "it was hit, not crossed";
  EXPECT_LT(Pos(line).x, hero->GetTransform().Position().x) << "stopped on the near side";
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Damage with Line"));
}

// --- Chain and damage ---

TEST_F(BombTest, AnAwakeBombInRangeIsLitWithFiftyMillisecondsAndASleepingOneIsNot) {
  World().SetGravity({0.0f, 0.0f});
  // The other two bombs stand at the same distance on either side, so only sleep can explain why
  // one is lit and the other isn't.
  MakeBomb("First", {0.0f, 0.0f, 0.0f});
  BombProbe* second = MakeBomb("Second", {1.0f, 0.0f, 0.0f});
  BombProbe* sleeping = MakeBomb("Sleeping", {-1.0f, 0.0f, 0.0f}, 1000.0f, true);
  MakeMover("Ball", TagsGlobal::TagBall, {0.0f, 0.6f}, {0.0f, -1.0f});
  ASSERT_TRUE(RunUntilBlast());

  EXPECT_TRUE(second->_isDetonatied);
  // The blast replaces the second bomb's own 1000 ms fuse, so a chain runs on quickly whatever
  // fuse each bomb was given.
  EXPECT_FLOAT_EQ(second->_detonationTimeMilliseconds, 50.0f);
  // Its fuse effect lasts the first bomb's fuse.
  ASSERT_EQ(second->durationSeconds.size(), 2u);
  EXPECT_FLOAT_EQ(second->durationSeconds[0].value_or(-1.0f), 1.0f);
  EXPECT_FALSE(second->durationSeconds[1].has_value());
  EXPECT_FALSE(sleeping->_isDetonatied);
  EXPECT_EQ(LiveEffects(kFuseEffect), 1u) << "the second's; the first's has just run out";

  // The second argument picks which blast to wait for, counted from 0, so this waits for the
  // second bomb's.
  ASSERT_TRUE(RunUntilBlast(20, 1));
  // 50 / 20 = 2.5, and a fuse ends only on a whole frame, so it takes 3.
  EXPECT_EQ(FrameOf(SoundType::Bomb, 1) - FrameOf(SoundType::Bomb), 3) << "50 ms at 20 ms frames";
  // 100 frames are 2 s, twice the sleeping bomb's fuse, so it would have exploded by now if either
  // blast had lit it.
  Driver().RunFrames(100);
  EXPECT_EQ(CountSounds(SoundType::Bomb), 2);
  EXPECT_FALSE(sleeping->_isDetonatied);
  EXPECT_EQ(Pos(&sleeping->Owner()), (Vec2{-1.0f, 0.0f})) << "a sleeping bomb's static body is not moved";
  EXPECT_EQ(Eng().FindObject("First"), nullptr);
  EXPECT_EQ(Eng().FindObject("Second"), nullptr);
}

TEST_F(BombTest, EveryCharacterInRangeLosesAllItsHitPoints) {
  PassGrace();
  MakeBomb("Bomb", {0.0f, 0.0f, 0.0f});
  game::BaseCharacter* hurt = MakeCharacter("Hurt", {1.0f, 0.0f});
  // This leaves 50 - 48.5 = 1.5 hit points.
  hurt->ForceHpReduction(48.5f);  // Damaged, not Normal
  game::BaseCharacter* near = MakeCharacter("Near", {-1.0f, 0.5f}, true);
  // Out of the blast's range, it shows that the damage stops with distance.
  game::BaseCharacter* far = MakeCharacter("Far", {2.5f, 0.0f});
  MakeMover("Ball", TagsGlobal::TagBall, {0.0f, 0.52f});
  ASSERT_TRUE(RunUntilBlast());
  EXPECT_EQ(hurt->CharacterState(), game::CharacterState::Destroyed);
  // The blast takes what is left, here 1.5, and so ends at exactly 0. A fixed 50 would have ended
  // at -48.5.
  EXPECT_FLOAT_EQ(hurt->CharacterHP(), 0.0f);
  EXPECT_EQ(near->CharacterState(), game::CharacterState::Destroyed);
  EXPECT_FLOAT_EQ(far->CharacterHP(), 50.0f);
  EXPECT_EQ(far->CharacterState(), game::CharacterState::Normal);
}

TEST_F(BombTest, AProtectedCharacterInTheBlastFailsTheLevel) {
  const testsupport::LevelFrame level = testsupport::BuildLevelFrame(Eng());
  game::BaseCharacter* hero = MakeCharacter("Hero", {0.9f, 0.0f}, true);
  // The character is placed under the level before UpdateDependencies and Play run, because the
  // level has to know of it to fail when it dies.
  hero->Owner().SetParent(level.root);
  MakeBomb("Bomb", {0.0f, 0.0f, 0.0f}, 1000.0f, false, BodyType::Static, level.root);
  std::vector<std::string> outcomes;
  // Each failure adds an entry, so the check at the end also proves that the level fails once and
  // not twice.
  level.level->OnLevelFailed.Add(engine::BindCallable<void()>(this, 3, [&] { outcomes.push_back("failed"); }));
  level.level->UpdateDependencies();
  level.level->_particleHandler = effects_;
  level.level->Play(camera_, nullptr, nullptr);
  PassGrace();
  MakeMover("Ball", TagsGlobal::TagBall, {0.0f, 0.52f});
  ASSERT_TRUE(RunUntilBlast());
  EXPECT_EQ(hero->CharacterState(), game::CharacterState::Destroyed);
  // The level waits out its decision pause before it reports the result, so the test runs one
  // frame past it.
  Driver().RunForMs(game::LevelData::kDecisionPauseMs + 20);
  EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
}

TEST_F(BombTest, AColliderThatCannotBeHandledIsSkippedAndTheRestStillBlasts) {
  World().SetGravity({0.0f, 0.0f});
  MakeBomb("Bomb", {0.0f, 0.0f, 0.0f}, 0.0f);
  // Both have the right tag but lack the component behind it. Each costs one error, and the blast
  // goes on to the next collider.
  MakeMover("FakeBomb", TagsGlobal::TagBomb, {0.9f, 0.0f});
  MakeMover("FakeCharacter", TagsGlobal::TagCharacter, {-0.9f, 0.0f});
  engine::GameObject* crate = MakeMover("Crate", TagsGlobal::TagObject, {0.0f, 0.9f});
  // Two characters that each take the other away when hit: whichever the blast reaches first, the
  // other's collider has gone by its turn.
  PassGrace();
  // A and B are made after PassGrace and the blast comes within 20 frames, 400 ms, while their own
  // grace still runs. The blast's damage is not held back by it, unlike a contact's.
  game::BaseCharacter* a = MakeCharacter("A", {0.8f, 0.8f});
  game::BaseCharacter* b = MakeCharacter("B", {-0.8f, 0.8f});
  // DestroyImmediate takes the other away in the middle of the blast's loop, after its collider
  // has been collected. Destroy would leave it in place until later and the case would not arise.
  a->OnStateChanged.Add(engine::BindCallable<void(game::CharacterState)>(this, 4, [this](game::CharacterState) {
    if (engine::GameObject* other = Eng().FindObject("B")) Eng().DestroyImmediate(other);
  }));
  b->OnStateChanged.Add(engine::BindCallable<void(game::CharacterState)>(this, 5, [this](game::CharacterState) {
    if (engine::GameObject* other = Eng().FindObject("A")) Eng().DestroyImmediate(other);
  }));
  MakeMover("Lighter", TagsGlobal::TagBall, {0.0f, -0.6f}, {0.0f, 2.0f});
  ASSERT_TRUE(RunUntilBlast(20));

  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "FakeBomb is tagged \"Bomb\" but has no BombObject"), 1) << log_.Dump();
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "FakeCharacter is tagged \"Character\" but has no BaseCharacter"), 1);
  // If A is reached first it removes B, and B's turn is the one skipped; the other way round it is
  // A. Either order gives one message.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "a collider in the blast has gone; skipped"), 1);
  // The crate has a push of its own and stands in the blast with the faulty ones, so its full
  // speed shows that no error ended the loop.
  EXPECT_NEAR(Body(crate)->Velocity().y, game::BombObject::kBlastImpulse, 1.0f) << "the rest still blasts";
  // The push does not depend on the tag's component being there, so even a body that logs an error
  // is thrown.
  EXPECT_GT(Body(Eng().FindObject("FakeBomb"))->Velocity().x, 1000.0f) << "pushed all the same";
  Driver().RunFrame();
  EXPECT_EQ(Eng().FindObject("Bomb"), nullptr) << "and the bomb is removed";
}

// --- Waking and the level's end ---

TEST_F(BombTest, ATapWakesASleepingBombWithoutLightingIt) {
  const testsupport::LevelFrame level = testsupport::BuildLevelFrame(Eng());
  BombProbe* bomb = MakeBomb("Bomb", {0.0f, 1.0f, 0.0f}, 1000.0f, true, BodyType::Static, level.root);
  game::BaseCharacter* hero = MakeCharacter("Hero", {2.0f, -3.0f}, true);
  hero->Owner().SetParent(level.root);
  level.level->UpdateDependencies();
  level.level->_particleHandler = effects_;
  level.level->Play(camera_, nullptr, nullptr);
  engine::Collider2D* edge = level.creator->_edgeCollider.Get();
  engine::Collider2D* own = bomb->Owner().GetComponent<engine::Collider2D>();
  // While the bomb sleeps, the pair made by the line's collider and its own is ignored, so a drawn
  // line passes through it. Waking has to undo this.
  ASSERT_TRUE(World().IsCollisionIgnored(edge, own));
  EXPECT_FLOAT_EQ(bomb->Owner().GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.5f);

  // The second tap meets a bomb that is already awake and must change nothing. One frame per tap
  // moves the now dynamic body too little for it to leave the tapped point.
  for (int tap = 0; tap < 2; ++tap) {
    input_.PushDown(Screen({0.0f, 1.0f}));
    input_.PushUp(Screen({0.0f, 1.0f}));
    Driver().RunFrame();
  }
  // Waking changes the tag, the body type, the colour and the ignored pair together. A bomb with
  // only some of these changed would look awake and still act asleep, or the reverse.
  EXPECT_EQ(bomb->Owner().Tag(), TagsGlobal::TagBomb);
  EXPECT_EQ(Body(&bomb->Owner())->Type(), BodyType::Dynamic);
  EXPECT_FLOAT_EQ(bomb->Owner().GetComponent<engine::SpriteRenderer>()->GetColor().a, 1.0f);
  EXPECT_FALSE(World().IsCollisionIgnored(edge, own)) << "the line hits it again";
  EXPECT_FALSE(bomb->_isDetonatied);
  EXPECT_EQ(LiveEffects(kFuseEffect), 0u) << "waking plays no fuse effect";
  // Both taps are logged, so the second one did reach the bomb and was not simply missed.
  EXPECT_EQ(log_.Count(engine::LogLevel::Info, "Click in Bomb"), 2);
}

TEST_F(BombTest, AFuseBurningWhenItsLevelGoesTouchesNothingOfTheBomb) {
  World().SetGravity({0.0f, 0.0f});
  engine::GameObject* level = Eng().CreateObject("Level");
  // The bomb is a child of the level, so destroying the level takes it along while its fuse is
  // still burning.
  MakeBomb("Bomb", {0.0f, 0.0f, 0.0f}, 1000.0f, false, BodyType::Static, level);
  engine::GameObject* outside = MakeMover("Outside", TagsGlobal::TagObject, {1.0f, 0.0f});
  MakeMover("Ball", TagsGlobal::TagBall, {0.0f, 0.6f}, {0.0f, -1.0f});
  ASSERT_TRUE(Driver().RunUntil([this] { return FrameOf(SoundType::Collide) >= 0; }, 20));
  // 25 frames burn 500 of the 1000 ms, so the level goes with half the fuse left.
  Driver().RunFrames(25);
  Eng().Destroy(level);
  // 40 frames are 800 ms, more than the 500 ms left, so the fuse runs out with no bomb behind it.
  Driver().RunFrames(40);

  // The fuse outlives the bomb and finds it gone at the end: it logs one warning and leaves
  // without using the object.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "Object has been destroyed"), 1) << log_.Dump();
  // The blast's sound still plays, as it doesn't need the bomb. The effect and the push do, and so
  // they are left out.
  EXPECT_EQ(CountSounds(SoundType::Bomb), 1);
  EXPECT_EQ(LiveEffects(kBlastEffect), 0u);
  // The body is 1 away, a distance at which the other tests see a push, so standing still means
  // that no blast was worked out.
  EXPECT_EQ(Body(outside)->Velocity(), (Vec2{0.0f, 0.0f}));
}

}  // namespace
