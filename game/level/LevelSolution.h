#pragma once
// A recorded solution of a level, kept beside it as `<level>.solution.json`
// (content/levels/level03.json -> content/levels/level03.solution.json):
//
//   {"format": 1,
//    "note": "what the stroke does",                       // optional
//    "stroke": {"startMs": 800, "pointIntervalMs": 20,     // press at startMs after the level starts,
//               "points": [[x, y], ...]},                  // then one point every pointIntervalMs
//    "taps": [{"atMs": 2000, "point": [x, y]}]}            // optional taps on level objects
//
// Points are world units. The pointer is pressed on the first point, moved to each next one, and
// released on the last point one interval after reaching it. Taps (press, release a frame later)
// may not overlap the stroke: there is one pointer.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/templates/TemplateError.h"

namespace game {

struct LevelSolution {
  static constexpr int kFormat = 1;
  static constexpr int kTapHoldMs = 20;

  struct Tap {
    std::int64_t atMs = 0;
    engine::Vec2 point;
  };

  std::string note;
  std::int64_t startMs = 0;
  std::int64_t pointIntervalMs = 20;
  std::vector<engine::Vec2> points;  // none: the solution draws nothing
  std::vector<Tap> taps;

  // When the pointer lifts at the end of the stroke (startMs for no stroke).
  std::int64_t StrokeEndMs() const;
  // When the last input is over.
  std::int64_t EndMs() const;

  // The solution file that belongs to a level file.
  static std::string PathFor(const std::string& levelPath);
  // Reads and checks a solution; errors name the file and the field.
  static engine::TemplateResult<LevelSolution> Read(const std::string& path);
};

}  // namespace game
