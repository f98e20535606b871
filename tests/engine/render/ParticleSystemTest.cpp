/*
 * Runs particle effects frame by frame through the engine's test driver and checks emission,
 * lifetime, looping, simulation space and use of randomness. Most tests fill a template, attach it
 * to a new object, call Play and advance time before counting particles, since emission happens
 * during frames. A frame is 0.02 s of scaled time. Two states are kept apart throughout: emitting
 * ends with the effect's length or Stop, while playing lasts until the last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testsupport::EngineTest {
 protected:
  ParticleSystem* Make(ParticleTemplate t) {
    auto* p = Eng().CreateObject("Effect")->AddComponent<ParticleSystem>();
    p->SetTemplate(std::move(t));
    return p;
  }
  // Emission rate zero leaves the burst at time 0 as the only source, and equal lifetime bounds
  // make the moment of death predictable, so counts can be compared exactly.
  static ParticleTemplate Burst(int count, float duration, float lifetime, bool looping = false) {
    ParticleTemplate t;
    t.durationSeconds = duration;
    t.looping = looping;
    t.emissionRate = 0.0f;
    t.bursts = {{0.0f, count}};
    t.lifetimeMin = t.lifetimeMax = lifetime;
    return t;
  }
};

TEST_F(ParticleSystemTest, PlaysUntilTheLastParticleDies) {
  ParticleSystem* effect = Make(Burst(5, 0.5f, 1.0f));
  EXPECT_FALSE(effect->IsPlaying());
  effect->Play();
  EXPECT_TRUE(effect->IsPlaying());
  Driver().RunFrame();  // 0.02 s: the burst is out
  EXPECT_EQ(effect->ParticleCount(), 5u);
  Driver().RunForMs(500);  // the effect's length is over: no more emission
  EXPECT_FALSE(effect->IsEmitting());
  EXPECT_TRUE(effect->IsPlaying());  // the particles still live
  // About 1.12 s have now passed, beyond the 1 s lifetime of particles born in the first frame.
  Driver().RunForMs(600);
  EXPECT_EQ(effect->ParticleCount(), 0u);
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOut) {
  ParticleTemplate t;
  t.durationSeconds = 5.0f;
  t.emissionRate = 50.0f;
  t.lifetimeMin = t.lifetimeMax = 0.2f;
  ParticleSystem* effect = Make(t);
  effect->Play();
  Driver().RunFrames(10);  // 0.2 s at 50 per second
  const std::size_t alive = effect->ParticleCount();
  // 0.2 s at 50 per second is 10 particles; one fewer is accepted because the lifetime is also 0.2
  // s and rounding can fall either way at that edge.
  EXPECT_GE(alive, 9u);
  effect->Stop();
  EXPECT_TRUE(effect->IsPlaying());
  Driver().RunFrame();
  EXPECT_LE(effect->ParticleCount(), alive);
  Driver().RunForMs(200);
  EXPECT_FALSE(effect->IsPlaying());
  effect->Play();  // plays again from the start
  EXPECT_TRUE(effect->IsEmitting());
  EXPECT_EQ(effect->Time(), 0.0f);
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBursts) {
  // The 0.05 s lifetime is shorter than the 0.1 s cycle, so the count falls to zero between bursts
  // and a rise in the count marks exactly one new burst.
  ParticleSystem* effect = Make(Burst(3, 0.1f, 0.05f, true));
  effect->Play();
  int bursts = 0;
  std::size_t previous = 0;
  for (int frame = 0; frame < 50; ++frame) {  // 1 s: ten cycles
    Driver().RunFrame();
    if (effect->ParticleCount() > previous) ++bursts;
    previous = effect->ParticleCount();
  }
  EXPECT_EQ(bursts, 10);
  EXPECT_TRUE(effect->IsEmitting());
}

TEST_F(ParticleSystemTest, ClearRemovesEverything) {
  ParticleSystem* effect = Make(Burst(4, 1.0f, 1.0f));
  effect->Play();
  Driver().RunFrame();
  effect->Clear();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(effect->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleTemplate t = Burst(50, 1.0f, 1.0f);
  t.maxParticles = 8;
  ParticleSystem* effect = Make(t);
  effect->Play();
  Driver().RunFrame();
  EXPECT_EQ(effect->ParticleCount(), 8u);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleTemplate t = Burst(1, 1.0f, 1.0f);
    // With no speed of its own, a particle can change position only through the emitter's move.
    t.speedMin = t.speedMax = 0.0f;
    t.simulationSpace = space;
    ParticleSystem* effect = Make(t);
    effect->Owner().GetTransform().SetPosition(Vec3{2, 3, 0});
    effect->Play();
    Driver().RunFrame();
    ASSERT_EQ(effect->ParticleCount(), 1u);
    effect->Owner().GetTransform().SetPosition(Vec3{-4, 0, 0});
    Driver().RunFrame();
    // Positions are stored in the simulation space: world coordinates in one case, offsets from
    // the emitter in the other.
    const Vec2 p = effect->Particles()[0].position;
    if (space == SimulationSpace::World)
      EXPECT_EQ(p, (Vec2{2, 3}));
    else
      EXPECT_EQ(p, (Vec2{0, 0}));  // emitter-local: it moved with the emitter
  }
}

TEST_F(ParticleSystemTest, DrawsFromTheEngineRandom) {
  ParticleTemplate t = Burst(1, 1.0f, 1.0f);
  t.lifetimeMin = 0.5f;
  t.lifetimeMax = 2.0f;
  t.speedMin = 0.0f;
  t.speedMax = 10.0f;
  t.sizeMin = 0.1f;
  t.sizeMax = 0.5f;
  t.spreadDegrees = 180.0f;
  auto random = std::make_unique<ScriptedRandom>();
  // Per particle: lifetime, speed, size, direction offset.
  random->PushFloat(1.5f);
  // The scripted values are handed out in push order, so this sequence must follow the order in
  // which the system draws them; swapping two draws would put, say, the speed into the size.
  random->PushFloat(4.0f);
  random->PushFloat(0.3f);
  random->PushFloat(90.0f);  // a quarter turn left of up: straight left
  Eng().SetRandom(std::move(random));
  ParticleSystem* effect = Make(t);
  effect->Play();
  Driver().RunFrame();
  ASSERT_EQ(effect->ParticleCount(), 1u);
  const ParticleSystem::Particle& p = effect->Particles()[0];
  EXPECT_FLOAT_EQ(p.lifetimeSeconds, 1.5f);
  EXPECT_FLOAT_EQ(p.size, 0.3f);
  // Speed 4 along straight left, (-1, 0), gives the velocity (-4, 0).
  EXPECT_NEAR(p.velocity.x, -4.0f, 1e-5f);
  EXPECT_NEAR(p.velocity.y, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, SameSeedSameEffect) {
  ParticleTemplate t;
  t.durationSeconds = 1.0f;
  t.emissionRate = 40.0f;
  t.lifetimeMin = 0.2f;
  t.lifetimeMax = 0.8f;
  t.speedMin = 1.0f;
  t.speedMax = 3.0f;
  std::vector<Vec2> first;
  for (int run = 0; run < 2; ++run) {
    // Both runs start from a new generator with the same seed, otherwise the second would carry on
    // where the first left off.
    Eng().SetRandom(std::make_unique<SeededRandom>(1234));
    ParticleSystem* effect = Make(t);
    effect->Play();
    Driver().RunFrames(20);
    std::vector<Vec2> positions;
    for (const auto& p : effect->Particles()) positions.push_back(p.position);
    if (run == 0)
      first = positions;
    else
      EXPECT_EQ(positions, first);
    // After 0.4 s of its 1 s the effect is still emitting; left alive, it would draw from the
    // second run's generator and shift its sequence.
    Eng().Destroy(&effect->Owner());
  }
}

TEST_F(ParticleSystemTest, FollowsScaledTime) {
  ParticleSystem* effect = Make(Burst(1, 0.1f, 0.1f));
  effect->Play();
  Eng().GetTime().SetTimeScale(0.0);
  // 0.4 s of unscaled time would outlast both the 0.1 s effect and its 0.1 s particle, so still
  // playing shows that only scaled time counts.
  Driver().RunFrames(20);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(effect->Time(), 0.0f);
  Eng().GetTime().SetTimeScale(1.0);
  Driver().RunForMs(300);
  EXPECT_FALSE(effect->IsPlaying());
}

}  // namespace
