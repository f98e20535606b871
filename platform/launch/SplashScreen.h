#pragma once
// The engine's splash screen. The desktop game has none: a stop is only remembered.

#include <atomic>

namespace platform {

enum class SplashStopBehaviour { Immediate, FadeOut };

class SplashScreen {
 public:
  // Safe from any thread.
  static void Stop(SplashStopBehaviour behaviour);
  static bool StopRequested();
  static void ResetForTests();
};

}  // namespace platform
