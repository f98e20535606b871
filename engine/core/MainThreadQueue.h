#pragma once
// Callbacks posted from anywhere (a stand-in kit's timer, a worker thread) and run on the main
// thread in the update phase of the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
  }
  // Runs what was posted before this call; callbacks posted while it runs wait for the next one.
  void Drain();
  std::size_t PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
