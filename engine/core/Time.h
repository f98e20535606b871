#pragma once
// Frame time of the running engine. Scaled time follows the time scale; unscaled time does not.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr std::int64_t kFixedStepMicros = 20000;  // 0.02 s
  static constexpr std::int64_t kMaxFrameMicros = 333333;  // a stalled frame counts as 1/3 s at most

  double DeltaTime() const { return scaledDeltaMicros_ * 1e-6; }
  double UnscaledDeltaTime() const { return unscaledDeltaMicros_ * 1e-6; }
  double FixedDeltaTime() const { return kFixedStepMicros * 1e-6; }
  std::int64_t DeltaMicros() const { return scaledDeltaMicros_; }
  std::int64_t UnscaledDeltaMicros() const { return unscaledDeltaMicros_; }

  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

  // Scaled seconds since the engine started.
  double TimeSinceStart() const { return scaledTotalMicros_ * 1e-6; }
  // Seconds since the engine started, ignoring the time scale.
  double RealtimeSinceStartup() const { return unscaledTotalMicros_ * 1e-6; }

  std::int64_t FrameCount() const { return frame_; }

 private:
  friend class Engine;

  double timeScale_ = 1.0;
  std::int64_t scaledDeltaMicros_ = 0;
  std::int64_t unscaledDeltaMicros_ = 0;
  std::int64_t scaledTotalMicros_ = 0;
  std::int64_t unscaledTotalMicros_ = 0;
  std::int64_t frame_ = 0;
};

}  // namespace engine
