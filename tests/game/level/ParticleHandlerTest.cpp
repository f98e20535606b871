/*
 * Checks where ParticleHandler plays an effect and how each play ends. A world effect takes a free
 * copy from the effect's pool, or a one-shot copy when none is free; an attached effect becomes a
 * child of its target and leaves the pool alone. Each play has a timer in real time that stops a
 * pooled copy or removes the others. The tests set up the handler, run a frame so that the pools
 * exist, start plays and then run past the timers, telling the kinds of copy apart by their object
 * names.
 */
#include "game/level/ParticleHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/level/LevelTestSupport.h"

using engine::ParticleSystem;
using engine::Vec3;

namespace {

class ParticleHandlerTest : public testsupport::LevelTest {
 protected:
  // Effects of 1 s (own length), particles living 0.1 s.
  game::ParticleHandler* Make(std::vector<int> pools) {
    game::ParticleHandler* handler = MakeParticleHandler(std::move(pools));
    Driver().RunFrame();  // the pools are made before the handler's first frame
    return handler;
  }
  engine::GameObject* Target(const std::string& name, Vec3 at, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = Eng().CreateObject(name, parent);
    o->GetTransform().SetPosition(at);
    return o;
  }
  // The live effects whose object name contains `part`.
  std::vector<ParticleSystem*> Effects(const std::string& part) {
    // Objects whose destruction has been requested are left out even if they still exist, so a
    // finished copy stops counting at once. The result holds plain pointers, which do not notice
    // destruction, so call this again after running frames instead of keeping the list.
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* e : Eng().FindComponents<ParticleSystem>(true))
      if (e->Owner().Name().find(part) != std::string::npos && !e->Owner().IsDestroyRequested()) out.push_back(e);
    return out;
  }
};

// Each effect has its own pool, in the order of the effects, and a size of 0 still gets an empty
// one so that the ids keep matching.
TEST_F(ParticleHandlerTest, PoolsAreParkedAtTheSceneRoot) {
  game::ParticleHandler* handler = Make({2, 0, 1});
  ASSERT_EQ(handler->particlePool.size(), 3u);
  EXPECT_EQ(handler->particlePool[0].size(), 2u);
  EXPECT_EQ(handler->particlePool[1].size(), 0u);
  EXPECT_EQ(handler->particlePool[2].size(), 1u);
  for (const auto& pool : handler->particlePool) {
    for (const auto& copy : pool) {
      EXPECT_EQ(copy->Owner().Parent(), nullptr);
      EXPECT_EQ(copy->GetTransform().Position(), game::ParticleHandler::kParkingPosition);
      EXPECT_EQ(copy->GetTransform().Rotation(), 0.0f);
      EXPECT_FALSE(copy->IsPlaying());
    }
  }
}

TEST_F(ParticleHandlerTest, AMissingPoolSizeLeavesThatPoolEmpty) {
  // Uses MakeParticleHandler directly because the second effect has to be added before the first
  // frame, when the pools are made.
  game::ParticleHandler* handler = MakeParticleHandler({1});
  handler->particle.push_back(handler->particle[0]);
  Driver().RunFrame();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "poolSize has 1 entries for 2 effects"));
  ASSERT_EQ(handler->particlePool.size(), 2u);
  EXPECT_EQ(handler->particlePool[1].size(), 0u);
}

TEST_F(ParticleHandlerTest, WorldEffectsUseThePoolUntilItIsBusy) {
  struct Case {
    const char* name;
    int poolSize;
    int plays;
    std::size_t oneShots;
  };
  const std::vector<Case> cases = {{"pool of 0: always one-shot", 0, 2, 2},
                                   {"pool of 2, two plays", 2, 2, 0},
                                   {"pool of 2, third play while both play", 2, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::ParticleHandler* handler = Make({c.poolSize});
    engine::GameObject* target = Target("Target", {1, 2, 0});
    // The plays start with no frame between them, so earlier copies are still busy: with a pool of
    // 2 the third play finds none free and makes a one-shot. Passing no length means the effect's
    // own 1 s.
    for (int i = 0; i < c.plays; ++i) handler->playParticle(target->GetTransform(), 0, std::nullopt, true);
    EXPECT_EQ(Effects("one-shot").size(), c.oneShots);
    for (ParticleSystem* e : Effects("Particle 0")) {
      // Pooled copies that were not needed are still parked, so only the playing ones are expected
      // at the target.
      if (e->IsPlaying()) {
        EXPECT_EQ(e->GetTransform().Position(), Vec3(1, 2, 0));
      }
    }
    // After the effect's own length (1 s): one-shot copies are gone, pooled ones stopped and free.
    Driver().RunForMs(1040);
    EXPECT_TRUE(Effects("one-shot").empty());
    for (const auto& copy : handler->particlePool[0]) EXPECT_FALSE(copy->IsEmitting());
    // Stopping ends the emission, but particles already out live up to 0.1 s more and keep the
    // copy playing. It counts as free only after they are gone, hence the second wait.
    Driver().RunForMs(200);
    for (const auto& copy : handler->particlePool[0]) EXPECT_FALSE(copy->IsPlaying());
    Eng().Destroy(&handler->Owner());
    // Pooled copies stand at the scene root and are not children of the handler, so they are
    // destroyed separately to keep them out of the next case's counts.
    for (ParticleSystem* e : Effects("Particle")) Eng().Destroy(&e->Owner());
    Driver().RunFrame();
  }
}

// The numbers tell the possible sources apart: the target's local scale is 2 but its world scale
// is 6, and its rotation is 45 while the copy had 30. The copy must end with scale 2 and rotation
// 30, at the target's world position.
TEST_F(ParticleHandlerTest, APooledCopyTakesOnlyPositionAndLocalScale) {
  game::ParticleHandler* handler = Make({1});
  ParticleSystem* copy = handler->particlePool[0][0].Get();
  copy->GetTransform().SetRotation(30.0f);
  engine::GameObject* parent = Target("Parent", {0, 0, 0});
  parent->GetTransform().SetLocalScale({3, 3, 1});
  engine::GameObject* target = Target("Target", {1, 2, 3}, parent);
  target->GetTransform().SetLocalScale({2, 2, 1});
  target->GetTransform().SetRotation(45.0f);
  handler->playParticle(target->GetTransform(), 0, 0.5f, true);
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_EQ(copy->GetTransform().Position(), Vec3(1, 2, 3));
  EXPECT_EQ(copy->GetTransform().LocalScale(), Vec3(2, 2, 1));
  EXPECT_FLOAT_EQ(copy->GetTransform().Rotation(), 30.0f);
  // Stopped where it played, not parked again.
  Driver().RunForMs(560);
  EXPECT_FALSE(copy->IsEmitting());
  EXPECT_EQ(copy->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(ParticleHandlerTest, AWorldEffectOutlivesTheObjectItStartedOn) {
  // An empty pool forces a one-shot, which is not a child of the target and so survives its
  // destruction. It still plays at 0.4 s and is gone at 0.64 s, past its 0.6 s timer.
  game::ParticleHandler* handler = Make({0});
  engine::GameObject* target = Target("Target", {1, 1, 0});
  handler->playParticle(target->GetTransform(), 0, 0.6f, true);
  Eng().Destroy(target);
  Driver().RunForMs(400);
  ASSERT_EQ(Effects("one-shot").size(), 1u);
  EXPECT_TRUE(Effects("one-shot")[0]->IsPlaying());
  EXPECT_EQ(Effects("one-shot")[0]->GetTransform().Position(), Vec3(1, 1, 0));
  Driver().RunForMs(240);
  EXPECT_TRUE(Effects("one-shot").empty());
  EXPECT_FALSE(log_.Contains("Parent was destroyed"));
}

TEST_F(ParticleHandlerTest, AnAttachedEffectMovesWithItsObjectAndWarnsWhenItWentFirst) {
  game::ParticleHandler* handler = Make({2});
  engine::GameObject* target = Target("Target", {1, 1, 0});
  handler->playParticle(target->GetTransform(), 0, 0.5f, false);
  // The pool is not used for attached effects.
  for (const auto& copy : handler->particlePool[0]) EXPECT_FALSE(copy->IsPlaying());
  ASSERT_EQ(Effects("attached").size(), 1u);
  ParticleSystem* attached = Effects("attached")[0];
  EXPECT_EQ(attached->Owner().Parent(), target);
  target->GetTransform().SetPosition(Vec3(2, 3, 0));
  EXPECT_EQ(attached->GetTransform().Position(), Vec3(2, 3, 0));
  // The attached copy is a child and goes with the target, so the timer at 0.5 s finds nothing to
  // stop and logs the warning. `attached` must not be used from here on.
  Eng().Destroy(target);
  Driver().RunForMs(560);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "Parent was destroyed"));
}

// The table of plays holds only plays whose time runs: many levels of attached effects that die
// with their objects leave nothing behind.
TEST_F(ParticleHandlerTest, EveryPlayIsForgottenWhenItsTimeEnds) {
  game::ParticleHandler* handler = Make({1});
  engine::GameObject* keeper = Target("Keeper", {0, 0, 0});
  for (int level = 0; level < 3; ++level) {
    engine::GameObject* doomed = Target("Doomed", {1, 1, 0});
    handler->playParticle(doomed->GetTransform(), 0, 0.5f, false);  // attached, dies with its object
    handler->playParticle(keeper->GetTransform(), 0, 0.5f, false);  // attached, outlives its play
    handler->playParticle(keeper->GetTransform(), 0, 0.5f, true);   // pooled
    handler->playParticle(keeper->GetTransform(), 0, 0.5f, true);   // the pool is busy: one-shot
    // All four kinds of play count, whether or not they own a copy. Destroying the object of the
    // first does not shorten its entry's life; the timer clears it like the others.
    EXPECT_EQ(handler->PlaysInProgress(), 4u);
    Eng().Destroy(doomed);
    Driver().RunForMs(560);
    EXPECT_EQ(handler->PlaysInProgress(), 0u);
    EXPECT_TRUE(Effects("attached").empty());
    EXPECT_TRUE(Effects("one-shot").empty());
  }
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "Parent was destroyed"));
}

TEST_F(ParticleHandlerTest, EffectsEndInRealTimeWhileTheGameStandsStill) {
  game::ParticleHandler* handler = Make({1});
  engine::GameObject* target = Target("Target", {0, 0, 0});
  handler->playParticle(target->GetTransform(), 0, 0.5f, true);
  // The pool's only copy is busy with the first play, so this one is a one-shot and both ways of
  // ending are tested with game time stopped.
  handler->playParticle(target->GetTransform(), 0, 0.5f, true);
  Eng().GetTime().SetTimeScale(0.0);
  Driver().RunForMs(560);
  EXPECT_FALSE(handler->particlePool[0][0]->IsEmitting());
  EXPECT_TRUE(Effects("one-shot").empty());
}

TEST_F(ParticleHandlerTest, AnIdOutsideTheEffectsIsAnErrorAndPlaysNothing) {
  game::ParticleHandler* handler = Make({1});
  engine::GameObject* target = Target("Target", {0, 0, 0});
  // With one effect only id 0 is valid; these are just below, just past and far past the range.
  // Clearing the log each time ties the error to the current id.
  for (int id : {-1, 1, 7}) {
    SCOPED_TRACE(id);
    log_.Clear();
    handler->playParticle(target->GetTransform(), id, std::nullopt, true);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "effect id " + std::to_string(id)));
    EXPECT_FALSE(handler->particlePool[0][0]->IsPlaying());
    EXPECT_EQ(Effects("one-shot").size(), 0u);
  }
}

TEST_F(ParticleHandlerTest, AStaleTimerDoesNotStopANewerPlayOfTheSameCopy) {
  // A 0.5 s effect: the copy is free again at about 0.6 s, while the first play's 1.2 s timer runs.
  game::ParticleHandler* handler = Make({1});
  handler->particle[0].durationSeconds = 0.5f;
  // The pool was filled during Make, from the effect as it was then, so the shorter duration must
  // also be given to the existing copy.
  handler->particlePool[0][0]->SetTemplate(handler->particle[0]);
  engine::GameObject* target = Target("Target", {0, 0, 0});
  ParticleSystem* copy = handler->particlePool[0][0].Get();
  handler->playParticle(target->GetTransform(), 0, 1.2f, true);
  Driver().RunForMs(1000);
  ASSERT_FALSE(copy->IsPlaying());
  // This play starts at 1.0 s and emits for the effect's 0.5 s, until 1.5 s. The check at 1.3 s
  // therefore comes after the first timer at 1.2 s but before the natural end, so only the old
  // timer could have stopped it. That no one-shot exists proves that the same copy was reused.
  handler->playParticle(target->GetTransform(), 0, 5.0f, true);
  ASSERT_TRUE(copy->IsEmitting());
  ASSERT_TRUE(Effects("one-shot").empty());
  Driver().RunForMs(300);  // the first play's timer has ended
  EXPECT_TRUE(copy->IsEmitting());
}

}  // namespace
