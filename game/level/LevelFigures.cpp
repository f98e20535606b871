/*
 * Measures a level by playing it over and over. Every figure comes from Play, which runs one input
 * on its own playground with the statics reset around it, so that no run inherits state from
 * another. Measure plays the recorded solution first, then runs the checker, the shifted variants,
 * the careless strokes and last the delay sweep. That order matters: the outcome of the trial
 * without input, first in the careless list, decides whether the sweep looks for a second winning
 * moment. A level that cannot be read or loaded leaves early with its error text, which Table
 * prints instead of figures.
 */
#include "game/level/LevelFigures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelData.h"
#include "game/level/LineCreator.h"

namespace game {

namespace {

// Silences the log while it lives (every hit is logged at error level).
class QuietLog {
 public:
  // SetSink hands back the sink it replaces and the destructor reinstalls it, so nested silencers
  // unwind in scope order.
  QuietLog() : previous_(engine::Log::SetSink([](const engine::LogEntry&) {})) {}
  ~QuietLog() { engine::Log::SetSink(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  engine::Log::Sink previous_;
};

constexpr std::int64_t kCarelessStartMs = 500;
constexpr float kCarelessSpacing = 0.15f;

// A straight stroke from `from` to `to`, a point every kCarelessSpacing, one point a frame.
LevelSolution StraightStroke(engine::Vec2 from, engine::Vec2 to) {
  LevelSolution stroke;
  stroke.startMs = kCarelessStartMs;
  stroke.pointIntervalMs = 20;
  const float length = engine::Distance(from, to);
  // The step count is rounded, so the spacing is only near the constant: a length of 1.0 gives 7
  // steps, 8 points about 0.143 apart. The minimum of one step keeps the division for t valid when
  // both ends coincide.
  const int steps = std::max(1, static_cast<int>(length / kCarelessSpacing + 0.5f));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    stroke.points.push_back(from + (to - from) * t);
  }
  return stroke;
}

// One decimal: 3480 ms reads 3.5 s. Table deals with the -1 of a sweep that never won before
// calling this.
std::string Seconds(std::int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

// Relies on the trial without input being the first in the list. An empty list, left when no
// drawing area was found, shows as a dash; Passed falls under the default and reads as won.
const char* WithoutInput(const LevelFigures& f) {
  if (f.careless.empty()) return "-";
  switch (f.careless.front().outcome) {
    case LevelHost::Outcome::None: return "undecided";
    case LevelHost::Outcome::Failed: return "lost";
    default: return "won";
  }
}

}  // namespace

LevelPlayground::Result LevelFigures::Play(const std::string& level, const LevelSolution* input) {
  QuietLog quiet;
  engine::ResetAllStatics();
  LevelPlayground::Result result;
  {
    // The inner block ends the playground's life before the second reset, so its teardown still
    // sees the statics of its own run.
    LevelPlayground playground;
    if (!playground.Load(level)) {
      // A run time of -1 marks a level that did not load; Measure tests for it.
      result.ranMs = -1;
    } else {
      // With no input the run may last 20000 ms; with a last input at 3000 ms it may last 23000
      // ms.
      const std::int64_t lastInput = input != nullptr ? input->EndMs() : 0;
      result = playground.Run(input, lastInput + kRunAfterInputMs);
    }
  }
  engine::ResetAllStatics();
  return result;
}

// Loads the level once just to read the bounds of the line creator's collider and the camera
// position, then builds the strokes from those numbers after the playground is gone.
std::vector<LevelFigures::Trial> LevelFigures::CarelessInputs(const std::string& level) {
  std::vector<Trial> trials;
  engine::Bounds2D area;
  engine::Vec2 centre;
  {
    QuietLog quiet;
    engine::ResetAllStatics();
    LevelPlayground playground;
    bool found = false;
    if (playground.Load(level)) {
      const LineCreator* creator = playground.Host().Level()->LineCreator();
      engine::Collider2D* surface =
          creator != nullptr ? creator->Owner().GetComponent<engine::Collider2D>() : nullptr;
      found = surface != nullptr && engine::PhysicsWorld::Of(playground.GetEngine()).Bounds(*surface, area);
      if (const engine::Camera* camera = playground.Host().Camera()) centre = camera->GetTransform().Position().XY();
    }
    engine::ResetAllStatics();
    if (!found) {
      engine::Log::Error(engine::StrCat(level, ": no drawing area to draw the careless strokes on"));
      return trials;
    }
  }
  // Must stay first: Measure and WithoutInput read the front of the list as the result without
  // input.
  trials.push_back({"no input", {}, LevelHost::Outcome::None});
  // The smallest stroke that becomes a line: three points just over the sampling range apart.
  LevelSolution dot = StraightStroke(centre, centre);
  // Only the start time and point interval of the zero-length stroke are kept; its two coincident
  // points are replaced.
  dot.points = {centre - engine::Vec2{0.12f, 0.0f}, centre, centre + engine::Vec2{0.12f, 0.0f}};
  trials.push_back({"dot", dot, LevelHost::Outcome::None});
  const float inset = 0.05f;
  for (int i = 0; i < 5; ++i) {
    // Evenly spaced, the edges left out: the lowest runs at a standing character's middle.
    const float y = area.min.y + (area.max.y - area.min.y) * static_cast<float>(i + 1) / 6.0f;
    char name[48];
    std::snprintf(name, sizeof name, "flat at y %.2f", static_cast<double>(y));
    trials.push_back({name, StraightStroke({area.min.x + inset, y}, {area.max.x - inset, y}), LevelHost::Outcome::None});
  }
  trials.push_back({"short centre stroke", StraightStroke(centre - engine::Vec2{0.5f, 0.0f}, centre + engine::Vec2{0.5f, 0.0f}),
                    LevelHost::Outcome::None});
  return trials;
}

std::vector<LevelFigures::Trial> LevelFigures::PlayCareless(const std::string& level) {
  std::vector<Trial> trials = CarelessInputs(level);
  for (Trial& trial : trials) {
    // Empty input is passed as null, so Play counts its running time from zero rather than from
    // the end of a stroke.
    const bool none = trial.input.points.empty() && trial.input.taps.empty();
    trial.outcome = Play(level, none ? nullptr : &trial.input).outcome;
  }
  return trials;
}

// Replays the solution with a growing delay, in two phases: until the first loss it records the
// latest winning stroke end, after it (with findAgain) it looks for the next win. If the stroke
// ends at 2000 ms, wins up to a delay of 500, loses at 750 and wins again at 1500, the result is
// latestMs 2500 and againMs 3500. Both are only as fine as the step.
LevelFigures::Finish LevelFigures::LatestFinish(const std::string& level, const LevelSolution& solution, Sweep sweep) {
  Finish finish;
  // A step of zero or less would never move the delay forward and the loop might not end.
  const std::int64_t step = std::max<std::int64_t>(1, sweep.stepMs);
  bool lost = false;
  for (std::int64_t delay = 0;; delay += step) {
    LevelSolution later = solution;
    later.startMs += delay;
    // Taps move with the stroke, so the timing within the solution stays as recorded.
    for (LevelSolution::Tap& tap : later.taps) tap.atMs += delay;
    const bool won = Play(level, &later).outcome == LevelHost::Outcome::Completed;
    if (lost) {
      if (won) {
        finish.againMs = later.StrokeEndMs();
        break;
      }
      // The search gives up here and againMs stays -1.
      if (later.StrokeEndMs() >= sweep.againUntilFinishMs) break;
      continue;
    }
    // A loss at delay 0 leaves latestMs at -1, yet with findAgain the search still goes on.
    if (!won) {
      if (!sweep.findAgain) break;
      lost = true;
      continue;
    }
    finish.latestMs = later.StrokeEndMs();
    // Still winning at the limit: latestMs is then a lower bound, which Table prints with a plus
    // sign.
    if (finish.latestMs >= sweep.untilFinishMs) {
      finish.waits = true;
      break;
    }
  }
  return finish;
}

LevelFigures::Finish LevelFigures::LatestFinish(const std::string& level, const LevelSolution& solution) {
  return LatestFinish(level, solution, Sweep{});
}

// The 3 x 3 x 3 grid includes the unchanged solution as its middle run.
LevelFigures::Robust LevelFigures::PlayRobust(const std::string& level, const LevelSolution& solution) {
  Robust robust;
  for (float dx : {-0.15f, 0.0f, 0.15f}) {
    for (float dy : {-0.15f, 0.0f, 0.15f}) {
      for (std::int64_t dt : {-100, 0, 100}) {
        LevelSolution variant = solution;
        for (engine::Vec2& p : variant.points) p = p + engine::Vec2{dx, dy};
        // Clamped so that a stroke starting at 60 ms is tried from 0, not from -40.
        variant.startMs = std::max<std::int64_t>(0, variant.startMs + dt);
        const LevelHost::Outcome outcome = Play(level, &variant).outcome;
        ++robust.runs;
        if (outcome == LevelHost::Outcome::Completed) {
          ++robust.wins;
          continue;
        }
        char text[96];
        std::snprintf(text, sizeof text, "shift (%.2f, %.2f) delay %lld: %s", static_cast<double>(dx),
                      static_cast<double>(dy), static_cast<long long>(dt), LevelHost::OutcomeName(outcome));
        robust.losses.push_back(text);
      }
    }
  }
  return robust;
}

LevelFigures LevelFigures::Measure(const std::string& level, Sweep sweep) {
  LevelFigures figures;
  figures.level = level;
  engine::TemplateResult<LevelSolution> read = LevelSolution::Read(LevelSolution::PathFor(level));
  if (!read) {
    figures.error = read.Error().Message();
    return figures;
  }
  figures.solution = Play(level, &read.Value());
  if (figures.solution.ranMs < 0) {
    figures.error = level + ": the level cannot be loaded";
    return figures;
  }
  {
    // The playground used by Play is already gone, so the level is loaded again to read its
    // number.
    QuietLog quiet;
    engine::ResetAllStatics();
    LevelPlayground playground;
    if (playground.Load(level)) figures.number = playground.Host().Level()->LevelNumber();
    engine::ResetAllStatics();
  }
  {
    QuietLog quiet;
    engine::ResetAllStatics();
    LevelChecker::Options options;
    options.requireSolution = true;
    for (const LevelCheckError& error : LevelChecker(options).Check({level}))
      figures.checkErrors.push_back(error.Message());
    engine::ResetAllStatics();
  }
  figures.robust = PlayRobust(level, read.Value());
  figures.careless = PlayCareless(level);
  // Without careless trials this stays false, and PlayerHasTime then depends on the sweep alone.
  figures.undecidedWithoutInput =
      !figures.careless.empty() && figures.careless.front().outcome == LevelHost::Outcome::None;
  // Overrides the caller's findAgain: a second winning moment is only sought when waiting does not
  // itself decide the level.
  sweep.findAgain = figures.undecidedWithoutInput;
  figures.finish = LatestFinish(level, read.Value(), sweep);
  return figures;
}

LevelFigures LevelFigures::Measure(const std::string& level) { return Measure(level, Sweep{}); }

std::vector<std::string> LevelFigures::TooEasy() const {
  std::vector<std::string> won;
  for (const Trial& trial : careless)
    if (trial.outcome == LevelHost::Outcome::Completed) won.push_back(trial.name);
  return won;
}

// A sweep that never won has latestMs -1 and so fails the threshold; 3750 fails too, 4000 passes.
bool LevelFigures::PlayerHasTime() const {
  return undecidedWithoutInput || finish.latestMs >= kMinLatestFinishMs;
}

std::string LevelFigures::Table(const std::vector<LevelFigures>& levels) {
  std::string table =
      "| Level | File | Won at | Robust wins | Latest finish | Without input | Careless strokes that win | Checker |\n"
      "| ---: | --- | ---: | ---: | ---: | --- | --- | --- |\n";
  for (const LevelFigures& f : levels) {
    const std::string file = std::filesystem::path(f.level).filename().string();
    if (!f.error.empty()) {
      // The error takes the third cell and five empty ones follow, to keep the eight columns of
      // the header. The number is still 0 here, because Measure reads it after its error returns.
      table += engine::StrCat("| ", f.number, " | ", file, " | ", f.error, " | | | | | |\n");
      continue;
    }
    const bool won = f.solution.outcome == LevelHost::Outcome::Completed;
    std::string finish = f.finish.latestMs < 0 ? "never" : Seconds(f.finish.latestMs);
    if (f.finish.waits) finish = "waits (" + finish + "+)";
    else if (f.finish.againMs >= 0) finish += ", again at " + Seconds(f.finish.againMs);
    std::string easy;
    for (const std::string& name : f.TooEasy()) easy += (easy.empty() ? "" : ", ") + name;
    table += engine::StrCat("| ", f.number, " | ", file, " | ",
                            won ? Seconds(f.solution.outcomeMs) : LevelHost::OutcomeName(f.solution.outcome), " | ",
                            f.robust.wins, " of ", f.robust.runs, " | ", finish, " | ",
                            WithoutInput(f), " | ", easy.empty() ? "none" : easy, " | ",
                            f.checkErrors.empty() ? std::string("passes")
                                                  : engine::StrCat(f.checkErrors.size(), " error(s)"),
                            " |\n");
  }
  return table;
}

}  // namespace game
