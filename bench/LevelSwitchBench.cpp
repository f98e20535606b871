// What a press on Replay or Next costs the frame it lands in, on the main scene: the level controller
// replaces the live level with a new instance of a shipped template (built from the parsed file,
// authoring steps, Play) and the kits controller dresses it, then the frame runs, the in-game panel
// drawn over it (the old level is destroyed at the frame's end). Beside it the frame alone.
// No target; a switch should fit well inside one 16 ms frame.
#include <benchmark/benchmark.h>

#include "bench/MainSceneRun.h"
#include "engine/core/Log.h"
#include "game/level/LevelData.h"

namespace {

void BM_LevelSwitch(benchmark::State& state) {
  engine::Log::SetSink([](const engine::LogEntry&) {});
  const int position = static_cast<int>(state.range(0));
  const int mode = static_cast<int>(state.range(1));  // 0: a frame, 1: Replay and its frame, 2: a frame, no background
  benchsupport::MainSceneRun game;
  if (!game.Start()) {
    state.SkipWithError("the main scene did not reach level 1");
    return;
  }
  game.controller->ForceLoadLevel(position);
  game.driver->RunFrames(5);
  if (mode == 2)
    if (engine::GameObject* background = game.controller->_currentLevel->Owner().FindChild("Background"))
      background->SetActive(false);
  for (auto _ : state) {
    if (mode == 1) game.controller->Replay();
    game.driver->RunFrame();
  }
  state.SetLabel(mode == 1 ? "Replay and its frame" : mode == 0 ? "a frame alone" : "a frame without the kit background");
  engine::Log::SetSink({});
}

// Level 2 (a small level) and level 8 (the largest so far): replaced, not, and without the
// full-screen background the kits give every level.
BENCHMARK(BM_LevelSwitch)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Args({7, 1})
    ->Args({7, 0})
    ->Args({7, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
