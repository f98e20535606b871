/*
 * Keeps a process-wide list of start-up hooks and a cursor into it: adding appends, running
 * advances the cursor to the end.
 */
#include "platform/launch/LaunchHooks.h"

#include <algorithm>
#include <vector>

#include "engine/core/StaticReset.h"

namespace platform {
namespace {

struct State {
  std::vector<LaunchHooks::Hook> hooks;
  std::size_t ran = 0;
};

State& TheState() {
  static State state;
  static const auto resetId = engine::StaticReset::Register([] { state = State{}; });
  (void)resetId;
  return state;
}

}  // namespace

void LaunchHooks::AddBeforeSplash(Hook hook) {
  auto& hooks = TheState().hooks;
  if (hook != nullptr && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void LaunchHooks::RunBeforeSplash() {
  // The size is read again each turn, so a hook added by a running hook runs too.
  State& state = TheState();
  while (state.ran < state.hooks.size()) state.hooks[state.ran++]();
}

}  // namespace platform
