#pragma once
// SIGTERM and SIGINT ask the run to stop: the loop ends at the end of the frame in which one
// arrives, the preferences are flushed, and the process exits 0. SDL's own handlers turn them into
// a quit event that only the window loop reads (a headless run could only be killed), so GameApp
// switches those off and installs these instead.

namespace app {

class StopSignals {
 public:
  // Installs the handlers; the previous ones come back when this goes.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop, or 0.
  static int Requested();
  // Forgets a request (a run that has stopped for it).
  static void Clear();
};

}  // namespace app
