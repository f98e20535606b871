#pragma once
// A headless engine that plays one level file at a time: its own engine with pointer input routed
// through the physics point query, the level file components, the level host, and a fixed 20 ms
// frame. Recorded solutions are replayed through the pointer. The level tools, the tests of the
// shipped levels and the level benchmark play through it; the game itself does not.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/level/CharacterState.h"
#include "game/level/LevelHost.h"
#include "game/level/LevelSolution.h"

namespace engine {
class Engine;
class EngineStack;
class HeadlessDriver;
struct RenderDeviceOptions;
}  // namespace engine

namespace game {

class LevelPlayground {
 public:
  struct CharacterReport {
    std::string name;
    bool positive = false;
    CharacterState state = CharacterState::Normal;
    float hp = 0.0f;
  };
  struct Result {
    LevelHost::Outcome outcome = LevelHost::Outcome::None;
    std::int64_t outcomeMs = -1;
    int coins = 0;
    std::int64_t lineMs = -1;  // when the stroke became the line; -1: never
    std::int64_t ranMs = 0;
    std::vector<CharacterReport> characters;
  };

  // With `render`, frames are drawn into a headless surface (for screenshots).
  explicit LevelPlayground(bool render = false);
  // Frames drawn on this device (a window, for the benchmarks of what a player sees).
  explicit LevelPlayground(const engine::RenderDeviceOptions& device);
  ~LevelPlayground();
  LevelPlayground(const LevelPlayground&) = delete;
  LevelPlayground& operator=(const LevelPlayground&) = delete;

  bool Load(const std::string& levelPath);
  // Replays the solution (none: no input) and runs frames until the first outcome plus
  // `afterOutcomeMs`, or until `maxMs` of game time from the level's start.
  // `onFrame`, when given, is called before each frame with the game time since the start.
  Result Run(const LevelSolution* solution, std::int64_t maxMs, std::int64_t afterOutcomeMs = 0,
             const std::function<void(std::int64_t)>& onFrame = {});
  // The state now, without running.
  Result Report() const;
  // Only with render: writes the last frame.
  bool SavePng(const std::string& path) const;

  engine::Engine& GetEngine();
  engine::EngineStack& Stack() { return *stack_; }
  engine::HeadlessDriver& Driver() { return *driver_; }
  LevelHost& Host() { return *host_; }

 private:
  explicit LevelPlayground(const engine::RenderDeviceOptions* device);

  std::unique_ptr<engine::EngineStack> stack_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  std::unique_ptr<LevelHost> host_;
  std::int64_t lineMs_ = -1;
};

}  // namespace game
