#pragma once
// Hooks that the executable runs once before its first scene, where a phone engine would show its
// splash screen.

namespace platform {

class LaunchHooks {
 public:
  using Hook = void (*)();
  // The same hook added twice runs once.
  static void AddBeforeSplash(Hook hook);
  // Runs every added hook in the order added; later calls run only hooks added since.
  static void RunBeforeSplash();
};

}  // namespace platform
