#pragma once
// A running tween, as its starter holds it: ask whether it has completed, stop it, or await it.
// co_await answers true when the tween reached its end and false when it was stopped or its target
// was destroyed, so a routine never hangs on a tween whose object went away.

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Easing.h"

namespace engine::tween {

namespace detail {

struct TweenState {
  std::function<bool(float)> apply;  // eased progress in; false when the target is gone
  long long durationMicros = 0;  // whole microseconds, like frame time, so ends land on exact frames
  long long elapsedMicros = 0;
  Ease ease = kDefaultEase;
  long long startFrame = 0;
  bool finished = false;
  bool completed = false;
  std::vector<std::coroutine_handle<>> waiting;
};

}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  // Reached its end value.
  bool IsComplete() const { return state_ != nullptr && state_->completed; }
  // Still running.
  bool IsPlaying() const { return state_ != nullptr && !state_->finished; }
  // Stops where it is; awaiting routines go on (with false) in the next late phase.
  void Kill();

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    bool await_ready() const noexcept { return state_ == nullptr || state_->finished; }
    void await_suspend(std::coroutine_handle<> routine) { state_->waiting.push_back(routine); }
    bool await_resume() const noexcept { return state_ != nullptr && state_->completed; }

   private:
    std::shared_ptr<detail::TweenState> state_;
  };
  Awaiter operator co_await() const { return Awaiter(state_); }

 private:
  std::shared_ptr<detail::TweenState> state_;
};

}  // namespace engine::tween
