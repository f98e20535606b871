#pragma once
// The launch hook: before the engine would show its splash screen, a worker task stops it at once.

namespace game {

class SkipSplash {
 public:
  // Adds BeforeSplashScreen to the platform's launch hooks; the executable calls this and then
  // platform::LaunchHooks::RunBeforeSplash() before its first scene.
  static void Register();
  // Starts AsyncSkip as a worker task and returns at once.
  static void BeforeSplashScreen();
  // On the worker thread: stops the splash screen immediately, without a fade.
  static void AsyncSkip();
};

}  // namespace game
