// The per-frame cost of a shipped level once its line has fallen: physics, contact delivery and
// every component and routine of the level, without rendering. Target: 0.5 ms per frame.
//
// Each shipped level is its own benchmark; the level is played with its recorded solution until
// the line has been down for a second, then frames are timed over the next 4 s of play (the busy
// part: the hazard meets the line, characters are hit, countdowns run), and the level is played
// again from the start, untimed, for the next stretch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelPlayground.h"
#include "game/level/LevelSolution.h"

namespace {

constexpr std::int64_t kAfterLineMs = 1000;
constexpr int kTimedFrames = 200;  // 4 s at 20 ms

struct Session {
  std::unique_ptr<game::LevelPlayground> playground;
  int framesLeft = 0;
};

// Plays the level with its solution up to a second after the line has come down.
bool Prepare(Session& session, const std::string& level, const game::LevelSolution& solution) {
  session.playground.reset();
  engine::ResetAllStatics();
  session.playground = std::make_unique<game::LevelPlayground>();
  if (!session.playground->Load(level)) return false;
  game::LevelPlayground::Result before = session.playground->Run(&solution, solution.EndMs() + 200);
  if (before.lineMs < 0) return false;
  session.playground->Run(&solution, before.lineMs + kAfterLineMs + 200);
  session.framesLeft = kTimedFrames;
  return true;
}

void BM_LevelFrameAfterTheLine(benchmark::State& state, const std::string& level) {
  engine::Log::SetSink([](const engine::LogEntry&) {});  // every hit is logged at error level
  engine::TemplateResult<game::LevelSolution> solution = game::LevelSolution::Read(game::LevelSolution::PathFor(level));
  if (!solution) {
    state.SkipWithError(solution.Error().Message().c_str());
    return;
  }
  Session session;
  if (!Prepare(session, level, solution.Value())) {
    state.SkipWithError("the level or its solution did not play");
    return;
  }
  for (auto _ : state) {
    if (session.framesLeft == 0) {
      state.PauseTiming();
      Prepare(session, level, solution.Value());
      state.ResumeTiming();
    }
    session.playground->Driver().RunFrame();
    --session.framesLeft;
  }
  session.playground.reset();
  engine::ResetAllStatics();
  engine::Log::SetSink({});
}

const bool kRegistered = [] {
  for (const std::string& level : game::LevelChecker::ShippedLevels()) {
    const std::string name = "BM_LevelFrameAfterTheLine/" + std::filesystem::path(level).stem().string();
    benchmark::RegisterBenchmark(name.c_str(), BM_LevelFrameAfterTheLine, level)->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
