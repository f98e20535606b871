// One frame of the main scene as a player sees it, headless at 540x960: level 1 in play under the
// in-game bar (the level replayed every 60 frames, outside the timing, so that it is always being
// played: the ball rolling, nothing decided yet), and the victory panel shown over a won level.
// Beside them, for the UI's share, the same play with the canvas switched off. Target: 2 ms.
#include <benchmark/benchmark.h>

#include "bench/MainSceneRun.h"
#include "engine/core/Log.h"
#include "game/level/LevelData.h"
#include "game/screens/VictoryPanel.h"

namespace {

enum Shown { kPlaying = 0, kVictory = 1, kPlayingWithoutUi = 2 };

void BM_MainSceneFrame(benchmark::State& state) {
  engine::Log::SetSink([](const engine::LogEntry&) {});
  const auto shown = static_cast<Shown>(state.range(0));
  benchsupport::MainSceneRun game;
  if (!game.Start()) {
    state.SkipWithError("the main scene did not reach level 1");
    return;
  }
  engine::Engine& e = game.stack->GetEngine();
  if (shown == kPlayingWithoutUi) e.FindObject("Canvas")->SetActive(false);
  if (shown == kVictory) {
    game.controller->_currentLevel->OnLevelCompleted.Raise();
    game.driver->RunFrames(100);  // faded in, Next shown
    if (!benchsupport::One<game::VictoryPanel>(e)->IsOpen) {
      state.SkipWithError("the victory panel did not open");
      return;
    }
  }
  int frames = 0;
  for (auto _ : state) {
    if (shown != kVictory && ++frames % 60 == 0) {
      state.PauseTiming();
      game.controller->Replay();
      game.driver->RunFrame();
      state.ResumeTiming();
    }
    game.driver->RunFrame();
  }
  state.SetLabel(shown == kPlaying ? "level 1 in play under the in-game bar"
                 : shown == kVictory ? "the victory panel over the won level"
                                     : "level 1 in play, no UI");
  engine::Log::SetSink({});
}
BENCHMARK(BM_MainSceneFrame)->Arg(kPlaying)->Arg(kVictory)->Arg(kPlayingWithoutUi)->Unit(benchmark::kMicrosecond);

}  // namespace
