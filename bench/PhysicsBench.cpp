// Our fixed step (object sync, Box2D step, pose write-back, contact delivery to components) against
// Box2D stepping the same level-like scene of 60 bodies on its own. Each run starts from a freshly
// built scene and takes 50 steps (one second of play: the bodies fall, pile up and keep touching),
// so both sides simulate the same second. Target: ours at most 1.3 times the raw step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/testing/PhysicsSceneBuilder.h"

namespace {

using engine::PhysicsWorld;
using engine::physics_testing::BuildLevelLikeScene;

constexpr int kStepsPerRun = 50;
constexpr float kStepSeconds = 0.02f;

benchmark::Counter PerStep() {
  return benchmark::Counter(kStepsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RawBox2DStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    BuildLevelLikeScene(*world);
    state.ResumeTiming();
    for (int i = 0; i < kStepsPerRun; ++i)
      world->Step(kStepSeconds, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] = PerStep();
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsWorldStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    BuildLevelLikeScene(*engine);
    PhysicsWorld& world = PhysicsWorld::Of(*engine);
    state.ResumeTiming();
    for (int i = 0; i < kStepsPerRun; ++i) world.OnFixedStep(kStepSeconds);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] = PerStep();
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// Both in turn on identical scenes; the ratio counter is ours over raw.
void BM_PhysicsStepOverRaw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration raw{};
  Clock::duration ours{};
  for (auto _ : state) {
    auto rawWorld = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    BuildLevelLikeScene(*rawWorld);
    auto engine = std::make_unique<engine::Engine>();
    BuildLevelLikeScene(*engine);
    PhysicsWorld& world = PhysicsWorld::Of(*engine);

    const auto rawStart = Clock::now();
    for (int i = 0; i < kStepsPerRun; ++i)
      rawWorld->Step(kStepSeconds, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    const auto oursStart = Clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) world.OnFixedStep(kStepSeconds);
    const auto end = Clock::now();
    raw += oursStart - rawStart;
    ours += end - oursStart;
    state.SetIterationTime(std::chrono::duration<double>(end - oursStart).count());
  }
  state.counters["ratio"] = static_cast<double>(ours.count()) / static_cast<double>(raw.count());
  state.counters["raw_step_us"] =
      std::chrono::duration<double, std::micro>(raw).count() / (static_cast<double>(state.iterations()) * kStepsPerRun);
  state.counters["our_step_us"] = std::chrono::duration<double, std::micro>(ours).count() /
                                  (static_cast<double>(state.iterations()) * kStepsPerRun);
}
BENCHMARK(BM_PhysicsStepOverRaw)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
