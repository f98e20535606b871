// Whole frames of a shipped level as a player sees them: the game's main scene with its level
// controller playing the level, dressed by the kits (the full-screen background), the in-game panel
// drawn over it, the level's recorded solution drawn through the pointer, and frames timed from the
// moment the line comes down through the next 5 s (the busiest second first: the line falls, the
// hazard meets it, characters are hit, effects burst, the outcome's panel opens), each frame run,
// drawn and handed to the window. On every renderer path (BenchDevices.h), so the engine's paths
// stand next to SDL's own renderers on the same scene in the same run.
//
// Targets at 540x960: the heaviest level with its panel under 2 ms on the engine's path in a window
// and at most half of SDL's software renderer in a window; under 0.5 ms headless.
//
// Every level is measured headless; the window paths play one level (INKGUARD_BENCH_LEVEL, a
// level's name such as level11; by default the heaviest headless).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDevices.h"
#include "bench/MainSceneRun.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelData.h"
#include "game/level/LineCreator.h"
#include "game/level/LevelSolution.h"
#include "game/level/SolutionPlayer.h"

namespace {

constexpr int kTimedFrames = 250;  // 5 s at 20 ms
constexpr std::int64_t kFrameMs = 20;
// The level the window paths play unless INKGUARD_BENCH_LEVEL names another: the one whose frames
// cost the most headless (BM_LevelWithPanel/headless/...). tools/bench-window.sh names the same.
constexpr const char* kHeaviestLevel = "level11";

struct Session {
  benchsupport::MainSceneRun game;
  int position = -1;
  game::LevelSolution solution;
  std::int64_t lineMs = -1;  // from the level's start; found by the first play
  bool lineDown = false;
  int framesLeft = 0;

  // A fresh instance of the level played with its solution up to the moment its line comes down
  // (the first time: until then, to learn when that is).
  bool Replay() {
    game.controller->ForceLoadLevel(position);
    game::LevelData* level = game.controller->_currentLevel.Get();
    engine::Camera* camera = game.controller->_camera.Get();
    if (level == nullptr || level->LineCreator() == nullptr || camera == nullptr) return false;
    lineDown = false;
    level->LineCreator()->OnLineCtreated.Add(engine::BindCallable<void()>(this, 1, [this] { lineDown = true; }));
    game::SolutionPlayer player(solution);
    const std::int64_t untilMs = lineMs >= 0 ? lineMs : solution.EndMs() + 1000;
    for (std::int64_t now = 0; now < untilMs && !(lineMs < 0 && lineDown); now += kFrameMs) {
      player.Advance(now, game.stack->Input(), *camera);
      game.driver->RunFrame();
      if (lineMs < 0 && lineDown) lineMs = now;
    }
    framesLeft = kTimedFrames;
    return lineMs >= 0;
  }
};

void BM_LevelWithPanel(benchmark::State& state, const bench::BenchPath& path, const std::string& level) {
  if (const std::string why = bench::Unavailable(path); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  engine::Log::SetSink([](const engine::LogEntry&) {});  // every hit is logged at error level
  {
    engine::TemplateResult<game::LevelSolution> solution =
        game::LevelSolution::Read(game::LevelSolution::PathFor(level));
    auto session = std::make_unique<Session>();
    if (!solution) {
      state.SkipWithError(solution.Error().Message().c_str());
    } else if (!session->game.Start(bench::DeviceOptions(path))) {
      state.SkipWithError("the main scene did not reach level 1");
    } else if ((session->position = session->game.PositionOf(level)) < 0) {
      state.SkipWithError("the level is not in the level list");
    } else {
      session->solution = solution.Value();
      if (!session->Replay()) {
        state.SkipWithError("the level or its solution did not play");
      } else {
        const engine::RenderDevice& device = *session->game.stack->Device();
        for (auto _ : state) {
          if (session->framesLeft == 0) {
            state.PauseTiming();
            session->Replay();
            state.ResumeTiming();
          }
          bench::PumpWindowEvents(device);
          session->game.driver->RunFrame();  // the render system presents at its end
          --session->framesLeft;
        }
      }
    }
  }
  engine::Log::SetSink({});
}

const bool kRegistered = [] {
  const char* chosen = std::getenv("INKGUARD_BENCH_LEVEL");
  const std::string windowLevel = chosen != nullptr && *chosen != '\0' ? chosen : kHeaviestLevel;
  for (const bench::BenchPath& path : bench::BenchPaths()) {
    for (const std::string& level : game::LevelChecker::ShippedLevels()) {
      const std::string name = std::filesystem::path(level).stem().string();
      if (path.backend == engine::RenderBackend::Window && name != windowLevel) continue;
      benchmark::RegisterBenchmark(("BM_LevelWithPanel/" + std::string(path.name) + "/" + name).c_str(),
                                   BM_LevelWithPanel, path, level)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
