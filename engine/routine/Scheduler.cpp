/*
 * Polls suspended routines once per tick, decides which waits have ended, and then resumes those
 * routines. Awaiters find the scheduler through a global pointer that construction sets, and each
 * scheduler remembers the one it replaced. Teardown drops the waits before it frees detached
 * frames.
 */
#include "engine/routine/Scheduler.h"

#include <stdexcept>

#include "engine/routine/Task.h"

namespace engine {
namespace {
Scheduler* g_current = nullptr;
}

Scheduler::Scheduler() : previous_(g_current) { g_current = this; }

Scheduler::~Scheduler() {
  Shutdown();
  if (g_current == this) g_current = previous_;
}

Scheduler& Scheduler::Current() {
  if (g_current == nullptr) throw std::logic_error("a routine waited with no engine running");
  return *g_current;
}

Scheduler* Scheduler::TryCurrent() { return g_current; }

void Scheduler::AddWait(std::coroutine_handle<> routine, std::int64_t durationMicros, WaitClock clock,
                        CancellationToken token, WaitResult* result) {
  waits_.push_back(Wait{routine, durationMicros, 0, currentFrame_, clock, std::move(token), result});
}

void Scheduler::Tick(std::int64_t frame, std::int64_t scaledDeltaMicros, std::int64_t unscaledDeltaMicros) {
  currentFrame_ = frame;
  // Pick the waits that end this frame first, then resume them in the order they began; waits
  // that the resumed routines add start counting next frame.
  std::vector<Wait> due;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waits_.size(); ++i) {
    Wait& w = waits_[i];
    bool ends = false;
    // A wait added during frame 10 is first polled in frame 11. With ticks of 16000, a wait of
    // 40000 then ends in frame 13, at 48000.
    if (w.startFrame < frame) {
      if (w.token.IsCancellationRequested()) {
        *w.result = WaitResult::Cancelled;
        ends = true;
      } else if (w.durationMicros < 0) {
        ends = true;
      } else {
        w.elapsedMicros += w.clock == WaitClock::Scaled ? scaledDeltaMicros : unscaledDeltaMicros;
        ends = w.elapsedMicros >= w.durationMicros;
        if (ends) *w.result = WaitResult::Completed;
      }
    }
    if (ends) {
      due.push_back(std::move(w));
    } else {
      if (kept != i) waits_[kept] = std::move(w);
      ++kept;
    }
  }
  // The list is settled before any resume, because a resumed routine may call AddWait and grow
  // waits_, which would invalidate references into it.
  waits_.resize(kept);
  for (Wait& w : due) w.routine.resume();
}

void Scheduler::Shutdown() {
  waits_.clear();
  routine_detail::DestroyDetachedFrames();
}

}  // namespace engine
