/*
 * Runs posted callbacks in posting order on the thread that calls Drain; one that throws is logged
 * and the rest still run.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> running;
  {
    std::lock_guard lock(mutex_);
    // Swapping under the lock lets callbacks run unlocked, so they may call Post.
    running.swap(pending_);
  }
  for (auto& callback : running) {
    try {
      callback();
    } catch (const std::exception& e) {
      Log::Error(std::string("Main-thread callback failed: ") + e.what());
    } catch (...) {
      Log::Error("Main-thread callback failed with an unknown error");
    }
  }
}

}  // namespace engine
