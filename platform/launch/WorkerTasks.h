#pragma once
// Work off the main thread. Each task runs on a thread of its own; JoinAll waits for them (the
// executable calls it before it exits, tests before they check).

#include <functional>

namespace platform {

class WorkerTasks {
 public:
  static void Run(std::function<void()> work);
  static void JoinAll();
};

}  // namespace platform
