/*
 * Checks how coroutine routines run on the engine's frame loop: when they start, when a wait ends,
 * and what becomes of their results, exceptions and unfinished frames. A routine runs inside the
 * call up to its first suspension and moves on from there while frames are run, through the
 * fixture's driver or by RunFrame on a test's own engine. Routines report through references to
 * the test's locals, so those must outlive the last frame in which a routine can resume. A frame
 * lasts 20 ms, which turns delays into frame numbers.
 */
#include "engine/routine/Task.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/Scheduler.h"
#include "support/EngineTest.h"

using engine::CancellationSource;
using engine::Delay;
using engine::Task;
using engine::WaitResult;

namespace {

class RoutineTest : public testsupport::EngineTest {};

// Records the frame on which a delay of `ms` ends.
Task<> RecordEnd(std::int64_t ms, engine::Engine& e, std::int64_t& endFrame) {
  co_await Delay(ms);
  endFrame = e.GetTime().FrameCount();
}

struct DelayCase {
  std::int64_t delayMs;
  double timeScale;
  std::int64_t expectedEndFrame;  // -1: still waiting after 1000 frames
};

// A frame adds 20 ms times the scale. At scale 1, 21 ms is not reached by frame 1 (20 ms) but by
// frame 2 (40 ms); at 0.5 a frame adds 10 ms, so 7000 ms takes 700 frames. Scale 0 stops the
// clock, yet a zero delay still ends on frame 1.
TEST_F(RoutineTest, DelayEndsOnTheFirstFrameWhoseTimeReachesIt) {
  const std::vector<DelayCase> cases = {
      {0, 1.0, 1},    {20, 1.0, 1},     {7000, 1.0, 350}, {21, 1.0, 2},   {0, 0.5, 1},
      {20, 0.5, 2},   {7000, 0.5, 700}, {0, 0.0, 1},      {20, 0.0, -1},  {7000, 0.0, -1},
      // A length from a data file past what 64 bits of microseconds hold waits, without overflow.
      {std::numeric_limits<std::int64_t>::max(), 1.0, -1},
  };
  for (const auto& c : cases) {
    engine::Engine e;  // a fresh loop per case: frame numbers start at 0
    e.GetTime().SetTimeScale(c.timeScale);
    std::int64_t endFrame = -1;
    RecordEnd(c.delayMs, e, endFrame);
    // The bound of 1000 frames lies above the longest finite case, 700.
    for (int i = 0; i < 1000 && endFrame < 0; ++i) e.RunFrame(0.02);
    EXPECT_EQ(endFrame, c.expectedEndFrame) << c.delayMs << " ms at scale " << c.timeScale;
  }
}

class StartsDelayInUpdate : public engine::Component {
 public:
  void Update() override {
    if (started_) return;
    started_ = true;
    startFrame = GetEngine().GetTime().FrameCount();
    RecordEnd(20, GetEngine(), endFrame);
  }
  bool started_ = false;
  std::int64_t startFrame = -1;
  std::int64_t endFrame = -1;
};

// Update starts the 20 ms delay in frame 5. That frame's own 20 ms must not count towards it, so
// the wait ends in frame 6.
TEST_F(RoutineTest, DelayCountsFromTheFrameAfterItStarts) {
  Driver().RunFrames(4);
  auto* c = Eng().CreateObject("Starter")->AddComponent<StartsDelayInUpdate>();
  Driver().RunFrames(1);
  EXPECT_EQ(c->startFrame, 5);
  EXPECT_EQ(c->endFrame, -1);
  Driver().RunFrames(1);
  EXPECT_EQ(c->endFrame, 6);
}

// The token is taken by value, so the suspended routine holds its own copy. The 10 s wait needs
// 500 frames, far more than the tests run, so an early end comes from the cancel.
Task<> CancellableWait(engine::CancellationToken token, WaitResult& result, std::int64_t& frame) {
  result = co_await Delay(10000, token);
  frame = engine::Engine::Current().GetTime().FrameCount();
}

TEST_F(RoutineTest, CancellationIsNoticedAtTheNextPoll) {
  CancellationSource source;
  WaitResult result = WaitResult::Completed;
  std::int64_t frame = -1;
  CancellableWait(source.Token(), result, frame);
  Driver().RunFrames(3);
  source.Cancel();
  EXPECT_EQ(frame, -1) << "a cancel takes effect at the next poll, not inside Cancel()";
  Driver().RunFrames(1);
  EXPECT_EQ(result, WaitResult::Cancelled);
  EXPECT_EQ(frame, 4);
}

TEST_F(RoutineTest, AlreadyCancelledTokenEndsAtTheFirstPoll) {
  CancellationSource source;
  source.Cancel();
  WaitResult result = WaitResult::Completed;
  std::int64_t frame = -1;
  CancellableWait(source.Token(), result, frame);
  EXPECT_EQ(frame, -1);
  Driver().RunFrames(1);
  EXPECT_EQ(result, WaitResult::Cancelled);
}

// The name is a value parameter because the routine outlives the call: a reference to the
// temporary made from "a" would dangle after the wait.
Task<> Worker(std::vector<std::string>& trace, std::string name) {
  trace.push_back(name + " before wait");
  co_await Delay(0);
  trace.push_back(name + " after wait");
}

TEST_F(RoutineTest, StartingRunsEachRoutineUpToItsFirstWaitInOrder) {
  std::vector<std::string> trace;
  Worker(trace, "a");
  Worker(trace, "b");
  trace.push_back("caller");
  EXPECT_EQ(trace, (std::vector<std::string>{"a before wait", "b before wait", "caller"}));
  Driver().RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a before wait", "b before wait", "caller", "a after wait", "b after wait"}));
}

Task<int> Immediate() { co_return 7; }

Task<> AwaitsFinished(int& value, bool& resumedSynchronously) {
  Task<int> finished = Immediate();
  EXPECT_TRUE(finished.IsDone());
  value = co_await finished;
  resumedSynchronously = true;
}

// No frame is run here, so the flag is set only if the await went straight on.
TEST_F(RoutineTest, AwaitingAFinishedTaskContinuesWithoutSuspending) {
  int value = 0;
  bool resumed = false;
  AwaitsFinished(value, resumed);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(value, 7);
}

Task<int> SlowValue() {
  co_await Delay(40);
  co_return 42;
}

Task<> AwaitsSlow(int& value) { value = co_await SlowValue(); }

// 40 ms is two frames. In the second, the inner routine ends and the outer one stores its value
// within the same frame.
TEST_F(RoutineTest, AwaitingAPendingTaskResumesWhenItEnds) {
  int value = 0;
  AwaitsSlow(value);
  Driver().RunFrames(1);
  EXPECT_EQ(value, 0);
  Driver().RunFrames(1);
  EXPECT_EQ(value, 42);
}

Task<> FailsAfterWait() {
  co_await Delay(20);
  throw std::runtime_error("boom");
}

Task<> CountsFrames(int& frames) {
  for (;;) {
    co_await engine::NextFrame();
    ++frames;
  }
}

// Both routines wait on the same loop. Three counts in three frames show that the exception thrown
// in frame 1 cost the other routine no frame.
TEST_F(RoutineTest, AFailingRoutineNobodyAwaitsIsLoggedAndTheLoopGoesOn) {
  int frames = 0;
  FailsAfterWait();
  CountsFrames(frames);
  Driver().RunFrames(3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "boom")) << log_.Dump();
  EXPECT_EQ(frames, 3);
}

Task<> Rethrows(bool& caught) {
  try {
    co_await FailsAfterWait();
  } catch (const std::runtime_error&) {
    caught = true;
  }
}

TEST_F(RoutineTest, AnAwaitedFailureReachesTheAwaitingRoutine) {
  bool caught = false;
  Rethrows(caught);
  Driver().RunFrames(1);
  EXPECT_TRUE(caught);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "boom"));
}

class StartsLongRoutine : public engine::Component {
 public:
  // Static and given a handle instead of using this, so resuming after the component is gone
  // touches no dead member.
  static Task<> Run(engine::Handle<StartsLongRoutine> self, bool& ranToEnd, bool& sawOwner) {
    co_await Delay(100);
    sawOwner = static_cast<bool>(self);
    ranToEnd = true;
  }
};

TEST_F(RoutineTest, ARoutineOutlivesTheComponentThatStartedIt) {
  auto* object = Eng().CreateObject("Owner");
  auto* c = object->AddComponent<StartsLongRoutine>();
  bool ranToEnd = false;
  // Starts as true, so false can only have been written by the routine after its 100 ms, five of
  // the ten frames run.
  bool sawOwner = true;
  StartsLongRoutine::Run(c, ranToEnd, sawOwner);
  Eng().Destroy(object);
  Driver().RunFrames(10);
  EXPECT_TRUE(ranToEnd);
  EXPECT_FALSE(sawOwner) << "the handle reads as none once its component is gone";
}

// g++ 12 destroys some temporaries built inside a co_await expression twice; these guard the
// forms our code uses (run under the sanitizer build).
struct Tracked {
  // Every constructor adds one and the destructor takes one off: a leak leaves the count above
  // zero, a double destruction below it.
  static inline int alive = 0;
  Tracked() { ++alive; }
  Tracked(const Tracked&) { ++alive; }
  Tracked(Tracked&&) noexcept { ++alive; }
  ~Tracked() { --alive; }
  int value = 3;
};

Task<int> Consume(Tracked t) {
  co_await Delay(0);
  co_return t.value;
}

Task<Tracked> Produce() {
  co_await Delay(0);
  co_return Tracked{};
}

Task<> UsesTemporaries(int& sum) {
  const int a = co_await Consume(Tracked{});
  Tracked produced = co_await Produce();
  CancellationSource source;
  const auto token = source.Token();
  const WaitResult r = co_await Delay(0, token);
  // 3 from Consume, 3 from Produce and 1 for the completed wait give the 7 the test expects.
  sum = a + produced.value + (r == WaitResult::Completed ? 1 : 0);
}

TEST_F(RoutineTest, TemporariesInsideCoAwaitAreDestroyedExactlyOnce) {
  Tracked::alive = 0;
  int sum = 0;
  UsesTemporaries(sum);
  Driver().RunFrames(4);
  EXPECT_EQ(sum, 7);
  EXPECT_EQ(Tracked::alive, 0);
}

Task<> WaitsForever(Tracked t) {
  co_await Delay(1000000);
  (void)t;
}

// The engine lives in an inner block so that the count can be read after its destruction. While
// the routine waits, one Tracked is alive, the parameter held in the coroutine frame; the
// temporary passed in is already gone.
TEST(RoutineShutdown, SuspendedRoutinesAreFreedWithTheEngine) {
  Tracked::alive = 0;
  {
    engine::Engine e;
    WaitsForever(Tracked{});
    e.RunFrame(0.02);
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
