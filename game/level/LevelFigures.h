#pragma once
// The figures that tell whether a person can play a level, each measured by playing it headless
// (LevelPlayground) on a fresh engine:
//
// - its recorded solution wins, and so do the solution's variants shifted by 0.15 units and
//   started 100 ms apart (the robust replay, 27 runs);
// - a person has time: the level waits for the player (without input nothing is decided: its
//   hazards sleep until a tap, rest until the line sets them off, or swing harmlessly), or the
//   winning stroke may end at least 4 s after the level appears. That latest moment is found by
//   starting the whole solution later and later in steps until it no longer wins;
// - it is not won by a careless stroke: no input, a dot, flat full-width strokes at five heights
//   across the drawing area, a short stroke at the screen centre. A level won by any of them is
//   too easy;
// - the level checker passes it.
//
// The level tool prints them (levelplay --figures) and the suite asserts them for every shipped
// level.

#include <cstdint>
#include <string>
#include <vector>

#include "game/level/LevelHost.h"
#include "game/level/LevelPlayground.h"
#include "game/level/LevelSolution.h"

namespace game {

class LevelFigures {
 public:
  // Every play runs until its outcome, or this long after its last input.
  static constexpr std::int64_t kRunAfterInputMs = 20000;
  // A person needs at least this long from the level's appearance to the end of the stroke.
  static constexpr std::int64_t kMinLatestFinishMs = 4000;

  struct Trial {
    std::string name;    // "no input", "dot", "flat at y -2.29", "short centre stroke"
    LevelSolution input;  // no points and no taps for "no input"
    LevelHost::Outcome outcome = LevelHost::Outcome::None;
  };

  struct Sweep {
    std::int64_t stepMs = 250;
    // The sweep stops once the stroke would end this late (the level waits at least that long).
    std::int64_t untilFinishMs = 15000;
    // After the first loss, keep sweeping for the next start that wins again (a level whose
    // swinging hazard comes round: the player may wait for the next swing).
    bool findAgain = false;
    std::int64_t againUntilFinishMs = 15000;  // how far that search goes
  };

  // Plays `input` (null: nothing) on a fresh engine, the statics reset before and after as for a
  // new game, the log silenced.
  static LevelPlayground::Result Play(const std::string& level, const LevelSolution* input);

  // The careless inputs, worked out from the level's drawing area and camera; empty (with an
  // error logged) when the level cannot be loaded.
  static std::vector<Trial> CarelessInputs(const std::string& level);
  // Plays each careless input and fills in its outcome.
  static std::vector<Trial> PlayCareless(const std::string& level);

  struct Finish {
    std::int64_t latestMs = -1;  // the latest stroke end of the sweep that still won; -1: none won
    bool waits = false;          // still won at the end of the sweep
    std::int64_t againMs = -1;   // with findAgain: the first later stroke end that wins again; -1: none
  };
  // Starts the whole solution 0, 1, 2 ... steps later until it loses (or the sweep ends).
  static Finish LatestFinish(const std::string& level, const LevelSolution& solution, Sweep sweep);
  static Finish LatestFinish(const std::string& level, const LevelSolution& solution);

  struct Robust {
    int wins = 0;
    int runs = 0;
    std::vector<std::string> losses;  // "shift (0.15, -0.15) delay -100: failed"
  };
  static Robust PlayRobust(const std::string& level, const LevelSolution& solution);

  // Everything above for one level and its recorded solution.
  static LevelFigures Measure(const std::string& level, Sweep sweep);
  static LevelFigures Measure(const std::string& level);

  // The careless trials that won.
  std::vector<std::string> TooEasy() const;
  // The level waits for the player (nothing is decided without input), or the stroke may end
  // kMinLatestFinishMs after the level appears.
  bool PlayerHasTime() const;

  std::string level;
  int number = 0;
  std::string error;  // why the level could not be measured; the figures are then empty
  LevelPlayground::Result solution;
  Robust robust;
  Finish finish;
  bool undecidedWithoutInput = false;
  std::vector<Trial> careless;
  std::vector<std::string> checkErrors;  // the level checker's messages, its solution required

  // A Markdown table of figures, one row each.
  static std::string Table(const std::vector<LevelFigures>& levels);
};

}  // namespace game
