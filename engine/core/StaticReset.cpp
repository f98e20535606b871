/*
 * Keeps reset callbacks in a mutex-guarded map keyed by ids counting up from 1, so ResetAll runs
 * them in registration order.
 */
#include "engine/core/StaticReset.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<StaticReset::Id, std::function<void()>> resets;
  StaticReset::Id next = 1;
};

// Never destroyed: statics of other translation units unregister during exit.
Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

}  // namespace

StaticReset::Id StaticReset::Register(std::function<void()> reset) {
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  Id id = r.next++;
  r.resets.emplace(id, std::move(reset));
  return id;
}

void StaticReset::Unregister(Id id) {
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.resets.erase(id);
}

void StaticReset::ResetAll() {
  std::map<Id, std::function<void()>> copy;
  {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Running a copy without the lock lets a reset register or unregister; one unregistered midway
    // still runs in this pass.
    copy = r.resets;
  }
  for (auto& [id, reset] : copy) reset();
}

}  // namespace engine
