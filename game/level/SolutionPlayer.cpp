/*
 * Turns one drawn stroke and any taps into a single time-ordered list of pointer steps, which is
 * then pushed live as time passes or printed as script text. Both outputs read the list the
 * constructor builds, so they agree on order. Points stay in world space until output, when the
 * camera passed in maps them.
 */
#include "game/level/SolutionPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StrCat.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"

namespace game {

SolutionPlayer::SolutionPlayer(const LevelSolution& solution) {
  const std::vector<engine::Vec2>& points = solution.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // With startMs 200 and an interval of 16, point 3 is due at 248.
    const std::int64_t at = solution.startMs + static_cast<std::int64_t>(i) * solution.pointIntervalMs;
    steps_.push_back({at, i == 0 ? engine::PointerPhase::Down : engine::PointerPhase::Move, points[i]});
  }
  if (!points.empty()) steps_.push_back({solution.StrokeEndMs(), engine::PointerPhase::Up, points.back()});
  for (const LevelSolution::Tap& tap : solution.taps) {
    steps_.push_back({tap.atMs, engine::PointerPhase::Down, tap.point});
    steps_.push_back({tap.atMs + LevelSolution::kTapHoldMs, engine::PointerPhase::Up, tap.point});
  }
  // Stability matters for equal times: the stroke's last Move stays ahead of its Up.
  std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.atMs < b.atMs; });
}

void SolutionPlayer::Advance(std::int64_t nowMs, engine::PointerInput& input, const engine::Camera& camera) {
  // A late call catches up by pushing several steps at once; next_ only grows, so none is pushed
  // twice.
  while (next_ < steps_.size() && steps_[next_].atMs <= nowMs) {
    const Step& step = steps_[next_++];
    input.Push({step.phase, engine::PointerEvent::kMouseId, camera.WorldToScreenPoint(step.world)});
  }
}

std::string SolutionPlayer::ToInputScript(const LevelSolution& solution, const engine::Camera& camera) {
  const SolutionPlayer player(solution);
  std::string script = "# Generated from a level solution; coordinates are reference pixels.\n";
  if (!solution.note.empty()) script += "# " + solution.note + "\n";
  std::int64_t now = 0;
  for (const Step& step : player.Steps()) {
    // Waits are differences: steps at 200 and 216 give "wait 200" and "wait 16", and equal times
    // give none.
    if (step.atMs > now) script += engine::StrCat("wait ", step.atMs - now, "\n");
    now = std::max(now, step.atMs);
    const engine::Vec2 screen = camera.WorldToScreenPoint(step.world);
    const char* verb = step.phase == engine::PointerPhase::Down ? "down" : step.phase == engine::PointerPhase::Up ? "up" : "move";
    script += engine::StrCat(verb, " ", std::lround(screen.x * 100.0f) / 100.0, " ", std::lround(screen.y * 100.0f) / 100.0,
                             "\n");
  }
  return script;
}

}  // namespace game
