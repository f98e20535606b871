/*
 * Keeps a registry of live routine frames, so that shutdown can destroy suspended ones whose Task
 * is gone, and logs failures nobody observed.
 */
#include "engine/routine/Task.h"

#include <exception>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine::routine_detail {
namespace {

std::unordered_set<PromiseBase*>& Frames() {
  static auto* frames = new std::unordered_set<PromiseBase*>();
  return *frames;
}
bool g_shuttingDown = false;

}  // namespace

void RegisterFrame(void* promise) { Frames().insert(static_cast<PromiseBase*>(promise)); }
void UnregisterFrame(void* promise) { Frames().erase(static_cast<PromiseBase*>(promise)); }
bool ShuttingDown() { return g_shuttingDown; }

void ReportUnobservedFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}

void DestroyDetachedFrames() {
  // While this is set, releasing an unfinished Task destroys its frame instead of detaching it.
  g_shuttingDown = true;
  // Destroying a frame erases it from the set, and Task locals inside it may take further frames
  // along, so each search starts afresh.
  for (;;) {
    PromiseBase* victim = nullptr;
    for (PromiseBase* p : Frames()) {
      if (p->detached && p->self && !p->self.done()) {
        victim = p;
        break;
      }
    }
    if (victim == nullptr) break;
    victim->self.destroy();
  }
  g_shuttingDown = false;
}

}  // namespace engine::routine_detail
