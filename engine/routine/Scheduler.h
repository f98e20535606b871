#pragma once
// One scheduler for every wait of the frame loop. Waits are polled once per frame in the update
// phase, counting from the frame after they started, in integer microseconds so that a delay ends
// exactly on the first frame whose accumulated time reaches it.

#include <coroutine>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/routine/Cancellation.h"

namespace engine {

enum class WaitClock { Scaled, Unscaled };

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler that awaitables register with (the running engine's).
  static Scheduler& Current();
  static Scheduler* TryCurrent();

  // Registers a waiting routine. durationMicros < 0 means "next frame" (a one-frame yield).
  void AddWait(std::coroutine_handle<> routine, std::int64_t durationMicros, WaitClock clock,
               CancellationToken token, WaitResult* result);

  // Called by the frame loop as each frame begins: waits added from now on count from the next one.
  void BeginFrame(std::int64_t frame) { currentFrame_ = frame; }
  // Polls every wait registered before this frame. Called by the frame loop.
  void Tick(std::int64_t frame, std::int64_t scaledDeltaMicros, std::int64_t unscaledDeltaMicros);

  std::size_t WaitingCount() const { return waits_.size(); }

  // Drops every wait and frees the routines that nobody owns any more.
  void Shutdown();

 private:
  struct Wait {
    std::coroutine_handle<> routine;
    std::int64_t durationMicros;
    std::int64_t elapsedMicros;
    std::int64_t startFrame;
    WaitClock clock;
    CancellationToken token;
    WaitResult* result;
  };

  std::vector<Wait> waits_;
  std::int64_t currentFrame_ = 0;
  Scheduler* previous_ = nullptr;
};

// co_await Delay(ms) waits that many milliseconds of scaled game time; with a token it may end
// early with WaitResult::Cancelled.
class [[nodiscard]] DelayAwaiter {
 public:
  DelayAwaiter(std::int64_t durationMicros, WaitClock clock, CancellationToken token)
      : durationMicros_(durationMicros), clock_(clock), token_(std::move(token)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> routine) {
    // The scheduler keeps the token from here on.
    Scheduler::Current().AddWait(routine, durationMicros_, clock_, std::move(token_), &result_);
  }
  WaitResult await_resume() const noexcept { return result_; }

 private:
  std::int64_t durationMicros_;
  WaitClock clock_;
  CancellationToken token_;
  WaitResult result_ = WaitResult::Completed;
};

// Milliseconds as microseconds; a length from a data file past what 64 bits hold waits for ever
// instead of overflowing.
constexpr std::int64_t DelayMicros(std::int64_t milliseconds) {
  constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max() / 1000;
  return milliseconds < 0 ? 0 : milliseconds > kLongest ? kLongest * 1000 : milliseconds * 1000;
}

inline DelayAwaiter Delay(std::int64_t milliseconds, CancellationToken token = {}) {
  return DelayAwaiter(DelayMicros(milliseconds), WaitClock::Scaled, std::move(token));
}
// Milliseconds of real time: unscaled frame time, so it runs while the game is paused.
inline DelayAwaiter DelayRealtime(std::int64_t milliseconds, CancellationToken token = {}) {
  return DelayAwaiter(DelayMicros(milliseconds), WaitClock::Unscaled, std::move(token));
}
// Resumes in the next frame's update phase.
inline DelayAwaiter NextFrame() { return DelayAwaiter(-1, WaitClock::Unscaled, {}); }

}  // namespace engine
