/*
 * Measures the engine's own cost per frame, using components that do almost nothing and tasks that
 * stay suspended.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/routine/Task.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { angle_ += 1.0f; }
  float angle_ = 0.0f;
};

engine::Task<> WaitsLong() { co_await engine::Delay(1000 * 1000 * 1000); }

// One frame of the loop with 1,000 active components and 1,000 waiting delays.
void BM_FrameLoop(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) e.CreateObject("Spinner")->AddComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) WaitsLong();
  // One frame runs untimed, so that work done only on the first frame stays out of the result.
  e.RunFrame(0.02);
  for (auto _ : state) e.RunFrame(0.02);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
