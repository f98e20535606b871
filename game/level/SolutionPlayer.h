#pragma once
// Replays a recorded solution through the pointer, as a player's finger would: world points are
// mapped to the screen through the level camera, and each input is pushed when its time has come.
// Call Advance before each frame with the game time since the level started.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "game/level/LevelSolution.h"

namespace engine {
class Camera;
class PointerInput;
}  // namespace engine

namespace game {

class SolutionPlayer {
 public:
  struct Step {
    std::int64_t atMs = 0;
    engine::PointerPhase phase = engine::PointerPhase::Move;
    engine::Vec2 world;
  };

  explicit SolutionPlayer(const LevelSolution& solution);

  // Pushes every step due by nowMs.
  void Advance(std::int64_t nowMs, engine::PointerInput& input, const engine::Camera& camera);
  bool Finished() const { return next_ >= steps_.size(); }
  const std::vector<Step>& Steps() const { return steps_; }

  // The same input as an app input script (wait/down/move/up in reference pixels), for
  // `inkguard --level FILE --script FILE`.
  static std::string ToInputScript(const LevelSolution& solution, const engine::Camera& camera);

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

}  // namespace game
