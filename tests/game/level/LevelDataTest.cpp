/*
 * Exercises a whole level: how hits and the finished line lead to a win or a loss, what coins are
 * paid, which colliders pass through each other, and how Play and the authoring step wire the
 * objects. A test creates a Harness, adds its objects, calls Start, and then feeds in hits and the
 * line's end at chosen times. Outcomes are collected as text stamped with milliseconds, and coins
 * as a list of credits. Objects have to be added before Start, because that is when the level
 * gathers its lists.
 */
#include "game/level/LevelData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/custom/GroundCustomObject.h"
#include "game/custom/OtherCustomObject.h"
#include "game/level/FallDamageObj.h"
#include "game/level/FallingProp.h"
#include "game/level/HIngeObject.h"
#include "game/save/SaveController.h"
#include "game/wallet/CoinsController.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/TagsGlobal.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::Vec2;
using game::BaseCharacter;
using game::LevelData;
using game::TagsGlobal;

namespace {

// A level built in code: a drawing area with its line creator and line, a fall zone, and
// characters far apart so that nothing touches by itself. Hits are dealt with ForceHpReduction,
// which raises OnStateChanged as a contact does. Each harness is a fresh engine, so table cases
// make one each.
class Harness {
 public:
  Harness() {
    // Static events and the saved-record instance outlive an engine. Without this reset, a
    // listener or record from an earlier test would still take part here.
    engine::ResetAllStatics();
    engine_ = std::make_unique<engine::Engine>();
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_);
    camera_ = Eng().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    const testsupport::LevelFrame frame = testsupport::BuildLevelFrame(Eng());
    root_ = frame.root;
    level_ = frame.level;
    creator_ = frame.creator;
    line_ = frame.line;
    fall_ = frame.fall;
    cursor_ = Eng().CreateObject("Cursor");
    cursor_->SetActive(false);
    controller_ = Eng().CreateObject("GameController");
    engine::GameObject* effectsObject = Eng().CreateObject("ParticleHandler");
    effects_ = effectsObject->AddComponent<game::ParticleHandler>();
    // Both lists go by effect id, so they need the same length. Three entries cover the ids 0 and
    // 1 used by the characters and props below.
    effects_->particle.resize(3);
    effects_->poolSize = {1, 1, 1};

    level_->OnLevelCompleted.Add(engine::BindCallable<void()>(this, 10, [this] { Record("completed"); }));
    level_->OnLevelFailed.Add(engine::BindCallable<void()>(this, 11, [this] { Record("failed"); }));
    level_->OnLevelPassed.Add(engine::BindCallable<void()>(this, 12, [this] { Record("passed"); }));
    game::CoinsController::OnAddMoney.Add(
        engine::BindCallable<void(int)>(this, 13, [this](int coins) { credits_.push_back(coins); }));
  }
  ~Harness() {
    // The engine goes first, while the static events its objects may use are still in place. The
    // reset then drops the coin listener, which holds a pointer to this harness.
    engine_.reset();
    engine::ResetAllStatics();
  }
  // The listeners capture this harness by address, so a copy would leave them recording into the
  // original.
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::Engine& Eng() { return *engine_; }
  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(Eng()); }

  engine::GameObject* Box(const std::string& name, const char* tag, Vec2 at, Vec2 size, bool trigger) {
    return testsupport::MakeBoxUnder(Eng(), root_, name, tag, at, size, trigger);
  }

  // Characters in list order, true for a protected one, on kinematic bodies far apart.
  void AddCharacters(const std::vector<bool>& positives) {
    for (std::size_t i = 0; i < positives.size(); ++i) {
      engine::GameObject* object = Eng().CreateObject("Character" + std::to_string(i), root_);
      object->SetTag(TagsGlobal::TagCharacter);
      // Indices 0, 1 and 2 give x = -2, 0 and 2. With a radius of 0.4 that leaves gaps of 1.2
      // between neighbours.
      object->GetTransform().SetPosition(Vec2{-2.0f + 2.0f * static_cast<float>(i), 3.0f});
      auto* body = object->AddComponent<engine::Rigidbody2D>();
      body->SetType(engine::BodyType::Kinematic);
      object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
      auto* c = object->AddComponent<BaseCharacter>();
      c->_isPositiveCharacter = positives[i];
      c->Rigidbody = body;
      c->particles = {0};
      characters_.push_back(c);
    }
  }

  // The authoring steps, then Play; the clock starts here.
  void Start() {
    // This call fills the lists that Play then works through, so it must come first. The effect
    // player is also set before Play, which passes it on to the characters and interactables.
    level_->UpdateDependencies();
    level_->_particleHandler = effects_;
    level_->Play(camera_, cursor_, controller_);
    startSeconds_ = Now();
  }

  double Now() const { return engine_->GetTime().TimeSinceStart(); }
  // Half a millisecond is added before the cut to an integer, so a clock reading of 2999.9997 ms
  // counts as 3000 and not as 2999.
  int ElapsedMs() const { return static_cast<int>((Now() - startSeconds_) * 1000.0 + 0.5); }
  // Runs whole frames and stops at the first one that reaches the time, or runs none if it has
  // already passed. The exact times in the tables rely on frames landing on them.
  void RunUntilMs(int ms) {
    while (ElapsedMs() < ms) driver_->RunFrame();
  }
  void RunFrame() { driver_->RunFrame(); }
  void Record(const std::string& what) { events_.push_back(what + "@" + std::to_string(ElapsedMs())); }
  void FinishLine() { creator_->OnLineCtreated.Raise(); }
  void Hit(std::size_t who, float hp) { characters_[who]->ForceHpReduction(hp); }

  // The countdowns' own log lines, in order.
  std::vector<std::string> Lines() const {
    // Keeps only Info entries whose text is exactly one of the four. These are log lines and are
    // separate from the outcomes gathered in events_.
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log_.Entries())
      if (e.level == engine::LogLevel::Info && (e.message == "Wait for fail" || e.message == "cancel fail" ||
                                                e.message == "fail" || e.message == "completed"))
        out.push_back(e.message);
    return out;
  }

  // The saved record with `completed` levels completed at least once (and a few only skipped).
  void SetCompletedLevels(int completed) {
    auto* save = Eng().CreateObject("Save")->AddComponent<game::SaveController>();
    game::LevelStatusMap levels;
    // For 8 completed levels this writes eleven entries: 1 to 8 completed once, and 9 to 11 only
    // skipped. Counting the skipped ones by mistake would give 11 and a higher reward, so the
    // extra entries guard that rule.
    for (int i = 0; i < completed + 3; ++i) levels.Set(i + 1, {i < completed ? 1 : 0, i < completed ? 0 : 1});
    save->SaveData.LevelsStatus = levels;
    game::SaveController::instance = save;
  }

  engine::LogCapture log_;  // first, so that it sees the engine's own lines
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  // Borrowed pointers: the engine owns the objects. The characters hang under the root and go with
  // it when a test destroys the root.
  engine::Camera* camera_ = nullptr;
  engine::GameObject* root_ = nullptr;
  LevelData* level_ = nullptr;
  game::LineCreator* creator_ = nullptr;
  engine::GameObject* line_ = nullptr;
  engine::GameObject* fall_ = nullptr;
  engine::GameObject* cursor_ = nullptr;
  engine::GameObject* controller_ = nullptr;
  game::ParticleHandler* effects_ = nullptr;
  std::vector<BaseCharacter*> characters_;
  std::vector<std::string> events_;
  std::vector<int> credits_;
  double startSeconds_ = 0.0;
};

// --- The outcome ---

struct Step {
  // Counted from Start. Steps must be listed in rising order, because the clock cannot be run
  // back.
  int atMs;
  int who;   // -1: the line is finished
  float hp;  // hit points taken
};

struct OutcomeCase {
  const char* name;
  std::vector<bool> positives;
  std::vector<Step> steps;
  std::vector<std::string> events;
  std::vector<int> credits;
};

TEST(LevelDataTest, OutcomesAndTheirTimingsAtTheDefaultDelay) {
  // Times are from the level's start; _beforeFailDelay is 7 s.
  const std::vector<OutcomeCase> cases = {
      {"one hostile destroyed 3 s after the line: won 700 ms later with 20 coins",
       {false}, {{0, -1, 0}, {3000, 0, 100}}, {"completed@3700"}, {20}},
      {"nothing hit after the line: lost when the fail countdown ends", {false}, {{0, -1, 0}}, {"failed@7000"}, {}},
      {"[P, H]: P left below 3 hit points fails 700 ms later", {true, false}, {{0, -1, 0}, {1000, 0, 48}},
       {"failed@1700"}, {}},
      {"[H, P] with H alive: the same hit restarts the fail countdown", {false, true}, {{0, -1, 0}, {1000, 1, 48}},
       {"failed@8000"}, {}},
      {"a hostile hurt but alive restarts the fail countdown", {false}, {{0, -1, 0}, {2000, 0, 10}}, {"failed@9000"}, {}},
      {"P Normal and H destroyed: the completion countdown wins 7 s later", {true, false},
       {{0, -1, 0}, {1000, 1, 100}}, {"completed@8000"}, {20}},
      {"a light hit on P 5 s later restarts the completion countdown", {true, false},
       {{0, -1, 0}, {1000, 1, 100}, {6000, 0, 1}}, {"completed@13000"}, {20}},
      {"P at exactly 3 hit points is still Normal", {true, false}, {{0, -1, 0}, {1000, 1, 100}, {2000, 0, 47}},
       {"completed@9000"}, {20}},
      {"P at 2.9 hit points fails", {true, false}, {{0, -1, 0}, {1000, 1, 100}, {2000, 0, 47.1f}}, {"failed@2700"}, {}},
      {"a hit before any line decides as any other", {false}, {{500, 0, 100}}, {"completed@1200"}, {20}},
      {"two hostiles, the first destroyed: the second keeps the fail countdown", {false, false},
       {{0, -1, 0}, {1000, 0, 100}}, {"failed@8000"}, {}},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.AddCharacters(c.positives);
    h.Start();
    for (const Step& step : c.steps) {
      h.RunUntilMs(step.atMs);
      // A negative index stands for the line being finished, and its hit points are ignored.
      if (step.who < 0) h.FinishLine();
      else h.Hit(static_cast<std::size_t>(step.who), step.hp);
    }
    h.RunUntilMs(20000);  // long enough for any later outcome to show
    EXPECT_EQ(h.events_, c.events);
    EXPECT_EQ(h.credits_, c.credits);
  }
}

TEST(LevelDataTest, TheCountdownsLogWhatTheyDo) {
  {
    Harness h;
    h.AddCharacters({true, false});
    h.Start();
    h.FinishLine();
    // The countdown logs its first line inside the call that finishes the line, before any frame
    // has run.
    EXPECT_EQ(h.Lines(), (std::vector<std::string>{"Wait for fail"}));
    h.RunUntilMs(1000);
    h.Hit(1, 100);  // the hostile: the completion countdown replaces the fail countdown
    h.RunUntilMs(9000);
    // The completion countdown opens with the same "Wait for fail" line as the fail countdown,
    // hence the pair. The replaced countdown reports its cancellation only after the new one has
    // begun. The last line comes at 1000 + 7000 = 8000 ms.
    EXPECT_EQ(h.Lines(), (std::vector<std::string>{"Wait for fail", "Wait for fail", "cancel fail", "completed"}));
  }
  {
    Harness h;
    h.AddCharacters({false});
    h.Start();
    h.FinishLine();
    h.RunUntilMs(7100);
    EXPECT_EQ(h.Lines(), (std::vector<std::string>{"Wait for fail", "fail"}));
  }
}

TEST(LevelDataTest, TeardownCancelsTheRunningCountdownAndRaisesNothing) {
  Harness h;
  h.AddCharacters({true, false});
  h.Start();
  h.FinishLine();
  h.RunUntilMs(1000);
  h.Eng().Destroy(h.root_);
  // The countdown would have ended at 7000 ms, so running to 10000 shows that it does not fire
  // late.
  h.RunUntilMs(10000);
  EXPECT_EQ(h.Lines(), (std::vector<std::string>{"Wait for fail", "cancel fail"}));
  EXPECT_TRUE(h.events_.empty());
}

struct PauseCase {
  const char* name;
  bool positive;
  float hp;
  int destroyAfterMs;  // after the deciding hit; the pause ends 700 ms after it
};

TEST(LevelDataTest, APauseRunningWhenItsLevelGoesEndsWithoutOutcomeOrCoins) {
  // The deciding hit falls at 1000 ms, so the pause is due to end at 1700. The cases destroy the
  // level at 1300, well inside the pause, and at 1680, just before its end. A hit of 48 leaves a
  // protected character 2 points, which is a failure, and 100 destroys a hostile, which is a win.
  const std::vector<PauseCase> cases = {
      {"a failure, the level destroyed 300 ms into the pause", true, 48, 300},
      {"a win without protected characters, destroyed 300 ms into the pause", false, 100, 300},
      {"a win whose level is asked to go just before the pause ends", false, 100, 680},
      {"a failure whose level is asked to go just before the pause ends", true, 48, 680},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.AddCharacters({c.positive});
    h.Start();
    h.FinishLine();
    h.RunUntilMs(1000);
    h.Hit(0, c.hp);
    h.RunUntilMs(1000 + c.destroyAfterMs);
    h.Eng().Destroy(h.root_);
    // Runs well past 1700 ms, so that an outcome or a payment slipping through would show.
    h.RunUntilMs(3000);
    EXPECT_TRUE(h.events_.empty());
    EXPECT_TRUE(h.credits_.empty());
  }
}

TEST(LevelDataTest, ACountdownEndingAsItsLevelIsAskedToGoRaisesNothing) {
  Harness h;
  h.AddCharacters({false});
  h.Start();
  h.FinishLine();
  // The countdown is due at 7000 ms. The level is asked to go 20 ms earlier, and the log must then
  // show a cancellation, not a fail.
  h.RunUntilMs(6980);
  h.Eng().Destroy(h.root_);
  h.RunUntilMs(8000);
  EXPECT_TRUE(h.events_.empty());
  EXPECT_EQ(h.Lines(), (std::vector<std::string>{"Wait for fail", "cancel fail"}));
}

TEST(LevelDataTest, ASecondCompletionCreditsTheGrownTotal) {
  Harness h;
  h.AddCharacters({true, false});
  h.Start();
  h.FinishLine();
  h.RunUntilMs(1000);
  h.Hit(1, 100);
  h.RunUntilMs(8000);
  ASSERT_EQ(h.events_, (std::vector<std::string>{"completed@8000"}));
  EXPECT_EQ(h.level_->LevelCoins(), 20);
  // The victory panel is up; the level still evaluates its characters.
  h.RunUntilMs(9000);
  // A single point leaves the protected character Normal while the hostile stays destroyed, so a
  // new completion countdown starts and ends at 9000 + 7000 = 16000 ms.
  h.Hit(0, 1);
  h.RunUntilMs(16000);
  EXPECT_EQ(h.events_, (std::vector<std::string>{"completed@8000", "completed@16000"}));
  // The second completion adds another 20 to the level's coins and then credits the whole total of
  // 40, so the two credits come to 60.
  EXPECT_EQ(h.credits_, (std::vector<int>{20, 40}));
  EXPECT_EQ(h.level_->LevelCoins(), 40);
}

TEST(LevelDataTest, TheLinesCountdownDoesNotCancelARunningOne) {
  Harness h;
  h.AddCharacters({false});
  h.Start();
  h.Hit(0, 10);  // before any line: the hostile is alive, a fail countdown starts
  h.RunUntilMs(2000);
  h.FinishLine();  // a second countdown beside the first
  h.RunUntilMs(12000);
  // The hit's countdown ends at 0 + 7000 and the line's at 2000 + 7000, and each raises its own
  // failure. A countdown started by a hit replaces the running one, but the line's does not.
  EXPECT_EQ(h.events_, (std::vector<std::string>{"failed@7000", "failed@9000"}));
}

TEST(LevelDataTest, EveryPauseRaisesItsOwnOutcome) {
  // Later evaluations do not stop a 700 ms pause.
  Harness h;
  h.AddCharacters({true});
  h.Start();
  h.Hit(0, 48);
  h.RunUntilMs(200);
  // The first hit leaves 2 points and the second 1, so both evaluations find a failure. Each
  // starts its own 700 ms pause, ending at 700 and at 200 + 700 = 900 ms.
  h.Hit(0, 1);
  h.RunUntilMs(2000);
  EXPECT_EQ(h.events_, (std::vector<std::string>{"failed@700", "failed@900"}));
}

struct RewardCase {
  int completed;
  int reward;
};

TEST(LevelDataTest, TheRewardGrowsBy5EveryNineCompletedLevels) {
  // The base is 20, plus 5 for each full nine completed levels. 17 holds one full nine and gives
  // 25, and 18 holds two and gives 30. The pairs 8 and 9, and 17 and 18, sit on either side of a
  // step.
  const std::vector<RewardCase> cases = {{0, 20}, {1, 20}, {8, 20}, {9, 25}, {17, 25}, {18, 30}};
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.completed);
    Harness h;
    h.SetCompletedLevels(c.completed);
    h.AddCharacters({false});
    h.Start();
    h.Hit(0, 100);
    // Enough for the 700 ms pause, after which the reward is worked out and paid.
    h.RunUntilMs(1000);
    EXPECT_EQ(h.credits_, (std::vector<int>{c.reward}));
    EXPECT_EQ(h.level_->LevelCoins(), c.reward);
  }
}

TEST(LevelDataTest, WithoutASavedRecordTheRewardCountsNoLevels) {
  Harness h;
  h.AddCharacters({false});
  h.Start();
  h.Hit(0, 100);
  // The harness has reset the saved-record instance and this test sets none, so the count is taken
  // as 0 and the base reward is paid along with a warning.
  h.RunUntilMs(1000);
  EXPECT_EQ(h.credits_, (std::vector<int>{20}));
  EXPECT_TRUE(h.log_.Contains(engine::LogLevel::Warning, "no saved record"));
}

// --- The collision-ignore list ---

// A sleeping prop: static, tagged "Inactive", woken by a tap.
game::FallingProp* AddSleeper(Harness& h, const std::string& name, Vec2 at) {
  // The sleeping state is set up directly: inactive tag, static body and collider reference. Call
  // it before Start, since the level builds its ignore list during Play.
  engine::GameObject* object = h.Box(name, TagsGlobal::TagInactive, at, {0.5f, 0.5f}, false);
  object->AddComponent<engine::Rigidbody2D>()->SetType(engine::BodyType::Static);
  auto* prop = object->AddComponent<game::FallingProp>();
  prop->_collider = object->GetComponent<engine::Collider2D>();
  prop->particles = {0, 1};
  return prop;
}

engine::Collider2D* C(const game::BaseInteractableObject* o) { return o->_collider.Get(); }

TEST(LevelDataTest, TheLineTheFallZoneAndSleepingPropsPassThroughOneAnother) {
  Harness h;
  game::FallingProp* a = AddSleeper(h, "A", {-1.0f, 1.0f});
  game::FallingProp* b = AddSleeper(h, "B", {1.0f, 1.0f});
  h.AddCharacters({false});
  h.Start();
  engine::Collider2D* line = h.creator_->_edgeCollider.Get();
  engine::Collider2D* fall = h.fall_->GetComponent<engine::Collider2D>();
  engine::PhysicsWorld& world = h.World();
  // The order is fall zone, line, then the sleepers in child order. It matters because a wake
  // walks this list from the front. Four colliders make six pairs, and all six are checked below.
  ASSERT_EQ(h.level_->ignoredColliders.size(), 4u);
  EXPECT_EQ(h.level_->ignoredColliders[0].Get(), fall);
  EXPECT_EQ(h.level_->ignoredColliders[1].Get(), line);
  EXPECT_EQ(h.level_->ignoredColliders[2].Get(), C(a));
  EXPECT_EQ(h.level_->ignoredColliders[3].Get(), C(b));
  EXPECT_TRUE(world.IsCollisionIgnored(line, fall));
  EXPECT_TRUE(world.IsCollisionIgnored(line, C(a)));
  EXPECT_TRUE(world.IsCollisionIgnored(line, C(b)));
  EXPECT_TRUE(world.IsCollisionIgnored(fall, C(a)));
  EXPECT_TRUE(world.IsCollisionIgnored(fall, C(b)));
  EXPECT_TRUE(world.IsCollisionIgnored(C(a), C(b)));

  // A tap wakes A: its tag changes first, then it collides again with the line only.
  a->OnPointerTap();
  EXPECT_TRUE(a->Owner().CompareTag(TagsGlobal::TagBall));
  EXPECT_FALSE(world.IsCollisionIgnored(C(a), line));
  EXPECT_TRUE(world.IsCollisionIgnored(C(a), fall));
  EXPECT_TRUE(world.IsCollisionIgnored(C(a), C(b)));
  // Woken later, B collides with the line and with A, woken before it.
  b->OnPointerTap();
  EXPECT_FALSE(world.IsCollisionIgnored(C(b), line));
  // B's walk finds A already tagged as a ball and restores the pair that A's own wake had left
  // ignored, since B was still asleep then.
  EXPECT_FALSE(world.IsCollisionIgnored(C(b), C(a)));
  EXPECT_TRUE(world.IsCollisionIgnored(C(b), fall));
}

TEST(LevelDataTest, AnIgnoredEntryThatIsGoneEndsTheWalk) {
  Harness h;
  game::FallingProp* a = AddSleeper(h, "A", {-2.0f, 1.0f});
  game::FallingProp* b = AddSleeper(h, "B", {-1.0f, 1.0f});
  AddSleeper(h, "C", {0.0f, 1.0f});
  game::FallingProp* d = AddSleeper(h, "D", {1.0f, 1.0f});
  h.AddCharacters({false});
  h.Start();
  // D is woken first. It would therefore collide with A after A's wake, if the walk got as far as
  // D.
  d->OnPointerTap();
  h.Eng().Destroy(&b->Owner());
  // The frame carries out the destruction, so the list's entry for B is empty by the time A wakes.
  h.RunFrame();
  a->OnPointerTap();
  // The line stands before B in the list, so it is restored before the walk ends.
  EXPECT_FALSE(h.World().IsCollisionIgnored(C(a), h.creator_->_edgeCollider.Get()));
  EXPECT_TRUE(h.World().IsCollisionIgnored(C(a), C(d)));  // D lies past the gone B
}

TEST(LevelDataTest, WithoutAFallZoneHolderAWakeRestoresNothing) {
  Harness h;
  game::FallingProp* a = AddSleeper(h, "A", {-1.0f, 1.0f});
  h.AddCharacters({false});
  h.Start();
  // Cleared only after Start, so the pairs were already ignored during Play. The wake alone then
  // runs without the holder and leaves them as they are.
  h.level_->_fallDamageObj.Reset();
  a->OnPointerTap();
  EXPECT_TRUE(h.World().IsCollisionIgnored(C(a), h.creator_->_edgeCollider.Get()));
}

// --- Play, the lists and the authoring steps ---

TEST(LevelDataTest, PlayGivesEachCharacterTheFirstLookOfItsKindAndTheEffectPlayer) {
  Harness h;
  h.AddCharacters({true, false, false});
  h.characters_[0]->_charType = game::CharacterType::Marmon;
  h.characters_[1]->_charType = game::CharacterType::Simba;
  h.characters_[2]->_charType = game::CharacterType::Tigra;
  auto looks = std::make_shared<game::CharacterViewData>();
  const auto look = [](game::CharacterType type, const char* texture) {
    game::ViewData view;
    view.CharacterType = type;
    view.Stage1.texture = texture;
    return view;
  };
  // Marmon appears twice and the first entry must win. Tigra is left out on purpose, to show what
  // a kind without a look receives.
  looks->_charactersData = {look(game::CharacterType::Simba, "simba-1"), look(game::CharacterType::Marmon, "marmon-1"),
                            look(game::CharacterType::Marmon, "marmon-2")};
  // Must be in place before Start, because Play is what hands the looks out.
  h.level_->_characterViewData = looks;
  h.Start();
  EXPECT_EQ(h.characters_[0]->_stateNormal.texture, "marmon-1");
  EXPECT_EQ(h.characters_[1]->_stateNormal.texture, "simba-1");
  EXPECT_TRUE(h.characters_[2]->_stateNormal.IsEmpty());  // no look for the kind: an empty one
  for (BaseCharacter* c : h.characters_) EXPECT_EQ(c->_particleHandler.Get(), h.effects_);
}

TEST(LevelDataTest, InteractablesAreConfiguredAtPlayAndToldWhenTheLineIsMade) {
  Harness h;
  auto* hinged = h.Eng().CreateObject("Hinge", h.root_)->AddComponent<game::HIngeObject>();
  h.AddCharacters({false});
  h.Start();
  EXPECT_TRUE(h.log_.Contains(engine::LogLevel::Info, "Object Hinge is configured"));
  EXPECT_EQ(hinged->_particleHandler.Get(), h.effects_);
  // Being configured must not count as being told about the line. That message may come only once
  // the line is finished.
  EXPECT_FALSE(h.log_.Contains("Line draw end"));
  h.FinishLine();
  EXPECT_TRUE(h.log_.Contains(engine::LogLevel::Info, "Line draw end"));
}

TEST(LevelDataTest, ConfigureFillsTheListsDepthFirstInChildOrder) {
  Harness h;
  engine::GameObject* group = h.Eng().CreateObject("Group", h.root_);
  auto* groundPiece = h.Eng().CreateObject("Ground", group)->AddComponent<game::GroundCustomObject>();
  engine::GameObject* tutor = h.Eng().CreateObject("Hint", group);
  tutor->SetTag(TagsGlobal::TagTutor);
  // This object sits under one tagged as a tutorial hint, so finding it shows that the walk goes
  // on below tagged objects.
  auto* other = h.Eng().CreateObject("Deco", tutor)->AddComponent<game::OtherCustomObject>();
  engine::GameObject* prop = h.Eng().CreateObject("Prop", h.root_);
  auto* interactable = prop->AddComponent<game::FallingProp>();
  prop->AddComponent<BaseCharacter>();  // beside an interactable it is not listed as a character
  auto* skinnedProp = prop->AddComponent<game::OtherCustomObject>();
  h.AddCharacters({true});

  // An empty handle is planted in the list. A final size of 1 shows that the list was rebuilt, not
  // appended to.
  h.level_->_characters = {engine::Handle<BaseCharacter>()};  // what a file authors is replaced
  h.level_->UpdateDependencies();
  EXPECT_EQ(h.level_->LineCreator(), h.creator_);
  EXPECT_EQ(h.creator_->_lineObj.Get(), h.line_);
  EXPECT_EQ(h.level_->_fallDamageObj.Get(), h.fall_->GetComponent<game::FallDamageObj>());
  ASSERT_EQ(h.level_->_characters.size(), 1u);
  EXPECT_EQ(h.level_->_characters[0].Get(), h.characters_[0]);
  ASSERT_EQ(h.level_->_interactableObjectList.size(), 1u);
  EXPECT_EQ(h.level_->_interactableObjectList[0].Get(), interactable);
  ASSERT_EQ(h.level_->_groundCustomObjects.size(), 1u);
  EXPECT_EQ(h.level_->_groundCustomObjects[0].Get(), groundPiece);
  ASSERT_EQ(h.level_->_tutorObjs.size(), 1u);
  EXPECT_EQ(h.level_->_tutorObjs[0].Get(), tutor);
  // The piece under the hint comes first, as its branch is walked before the prop. Sitting beside
  // an interactable keeps an object out of the character list, but not out of this one.
  ASSERT_EQ(h.level_->_otherCustomObjects.size(), 2u);
  EXPECT_EQ(h.level_->_otherCustomObjects[0].Get(), other);
  EXPECT_EQ(h.level_->_otherCustomObjects[1].Get(), skinnedProp);

  // The result joins the lists one after another: ground pieces, other pieces, then interactables.
  // The prop therefore appears twice, once for each of its two components.
  EXPECT_EQ(h.level_->GetCustomObjs(),
            (std::vector<game::ICustomObject*>{groundPiece, other, skinnedProp, interactable}));
  h.level_->DisableTutor();
  EXPECT_FALSE(tutor->ActiveSelf());
  h.level_->SetLevelNumber(12);
  EXPECT_EQ(h.level_->LevelNumber(), 12);
}

TEST(LevelDataTest, PasslevelAsksForASkip) {
  Harness h;
  h.AddCharacters({false});
  h.Start();
  h.level_->Passlevel();
  // The time stamp of 0 shows that the event is raised inside the call, with no countdown or pause
  // before it.
  EXPECT_EQ(h.events_, (std::vector<std::string>{"passed@0"}));
}

TEST(LevelDataTest, PlayWithoutALineCreatorOrFallZoneLogsAndStillWiresTheCharacters) {
  Harness h;
  h.AddCharacters({false});
  h.level_->UpdateDependencies();
  // The references are cleared after the authoring step, which would otherwise fill them again.
  // That is why this test calls Play itself and does not use Start.
  h.level_->_lineCreator.Reset();
  h.level_->_fallDamageObj.Reset();
  h.level_->Play(h.camera_, h.cursor_, h.controller_);
  EXPECT_TRUE(h.log_.Contains(engine::LogLevel::Error, "_lineCreator is not set"));
  EXPECT_TRUE(h.log_.Contains(engine::LogLevel::Error, "_fallDamageObj is not set"));
  // Start would have set the clock's origin, so it is set here by hand. The completion at 700 ms
  // then shows that hits still reach the level without a line creator or a fall zone.
  h.startSeconds_ = h.Now();
  h.Hit(0, 100);
  h.RunUntilMs(1000);
  EXPECT_EQ(h.events_, (std::vector<std::string>{"completed@700"}));
}

}  // namespace
