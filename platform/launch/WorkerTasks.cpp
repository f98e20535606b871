/*
 * Starts each task on its own thread and keeps the threads in a mutex-guarded list until JoinAll
 * takes them.
 */
#include "platform/launch/WorkerTasks.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace platform {
namespace {

std::mutex g_mutex;
// jthreads join when destroyed, so a task still running at exit is waited for.
std::vector<std::jthread>& Threads() {
  static std::vector<std::jthread> threads;
  return threads;
}

}  // namespace

void WorkerTasks::Run(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  Threads().emplace_back([work = std::move(work)] {
    // An exception leaving a thread's function would end the process, so it becomes a log line.
    try {
      work();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Worker task failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("Worker task failed with an unknown error");
    }
  });
}

void WorkerTasks::JoinAll() {
  // Joined outside the lock, so a task may still call Run while it is waited for.
  std::vector<std::jthread> threads;
  {
    std::lock_guard lock(g_mutex);
    threads.swap(Threads());
  }
  for (auto& t : threads) t.join();
}

}  // namespace platform
