#pragma once
// Runs the engine without window or audio at a fixed frame time: every test and the headless
// game drive time through it, never through a wall clock.

#include <cstdint>
#include <functional>

#include "engine/Engine.h"

namespace engine {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(Engine& engine, double frameSeconds = 0.02) : engine_(engine), frameSeconds_(frameSeconds) {}

  void RunFrame() { engine_.RunFrame(frameSeconds_); }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
  }
  // Runs frames until the condition holds (checked before each frame); false if it never did.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      RunFrame();
    }
    return condition();
  }
  // Runs whole frames until at least that many milliseconds of frame time have passed.
  void RunForMs(std::int64_t milliseconds) {
    const std::int64_t frameMicros = static_cast<std::int64_t>(frameSeconds_ * 1e6 + 0.5);
    for (std::int64_t elapsed = 0; elapsed < milliseconds * 1000; elapsed += frameMicros) RunFrame();
  }

  double FrameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  Engine& GetEngine() { return engine_; }

 private:
  Engine& engine_;
  double frameSeconds_;
};

}  // namespace engine
