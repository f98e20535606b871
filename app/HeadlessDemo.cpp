/*
 * Runs a chain of coroutines on an engine without a window and prints each step with its frame
 * number and game time. Sequence sets the order and runs Countdown twice, once cancelled and once
 * to its end, while the driver's frames let the waits expire.
 */
#include "app/HeadlessDemo.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Task.h"

namespace {

void Say(const engine::Engine& e, const std::string& what) {
  std::printf("frame %4lld  t=%6.2fs  %s\n", static_cast<long long>(e.GetTime().FrameCount()),
              e.GetTime().TimeSinceStart(), what.c_str());
}

engine::Task<> Countdown(engine::Engine& e, engine::CancellationToken token) {
  Say(e, "countdown: 3 s to go");
  const engine::WaitResult result = co_await engine::Delay(3000, token);
  if (result == engine::WaitResult::Cancelled) {
    Say(e, "countdown: cancelled");
    co_return;
  }
  Say(e, "countdown: finished");
}

engine::Task<> Sequence(engine::Engine& e) {
  Say(e, "sequence: started (runs at once, up to its first wait)");
  co_await engine::Delay(1000);
  Say(e, "sequence: 1000 ms later");
  engine::CancellationSource first;
  // Kept as a task instead of awaited at once, so that Sequence can cancel it after 500 ms of its
  // 3000 ms wait.
  engine::Task<> cancelled = Countdown(e, first.Token());
  co_await engine::Delay(500);
  first.Cancel();
  co_await cancelled;
  engine::CancellationSource second;
  co_await Countdown(e, second.Token());
  e.GetTime().SetTimeScale(0.5);
  Say(e, "sequence: time scale 0.5, waiting 1000 ms of game time");
  co_await engine::Delay(1000);
  Say(e, "sequence: done");
}

}  // namespace

int RunHeadlessDemo(int frames) {
  engine::Engine e;
  engine::HeadlessDriver driver(e);
  // Sequence needs about 5.5 s of game time in all; with too few frames it stops partway.
  Sequence(e);
  driver.RunFrames(frames);
  Say(e, "demo: stopped");
  return 0;
}
