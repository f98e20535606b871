/*
 * Runs an action after a real-time delay in a detached coroutine, unless its KitTimer is gone by
 * then.
 */
#include "platform/KitTimer.h"

#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Task.h"

namespace platform {
namespace {

// Parameters are taken by value because the coroutine outlives the call to After.
engine::Task<> RunAfter(int delayMs, std::weak_ptr<char> life, std::function<void()> action) {
  co_await engine::DelayRealtime(delayMs);
  // Destroying the timer releases life_, which expires this weak pointer.
  if (life.expired()) co_return;
  action();
}

}  // namespace

void KitTimer::After(int delayMs, std::function<void()> action) {
  if (engine::Scheduler::TryCurrent() == nullptr) {
    engine::Log::Error("Stand-in kit: no engine is running; an answer was dropped");
    return;
  }
  RunAfter(delayMs, life_, std::move(action)).Forget();
}

}  // namespace platform
