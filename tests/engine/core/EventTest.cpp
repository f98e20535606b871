/*
 * Exercises how events add, remove and call listeners, and how a delegate picks the answer it
 * returns. Listeners come as plain functions, as an object with a method, or as callables tagged
 * with an address and a number. The cases raise an event and look at what the listeners recorded,
 * including when one throws, changes the list during the raise or belongs to a destroyed object.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/EngineTest.h"

namespace {

class EventTest : public testsupport::EngineTest {};

// Plain functions can't capture, so they write through this pointer; it must point to a live
// vector before an event holding them is raised.
std::vector<int>* g_calls = nullptr;
void RecordOne(int v) { g_calls->push_back(v); }
void RecordTen(int v) { g_calls->push_back(v * 10); }

struct Listener {
  void OnValue(int v) { seen.push_back(v); }
  std::vector<int> seen;
};

TEST_F(EventTest, SameListenerTwiceAndRemoveTakesOneAway) {
  std::vector<int> calls;
  g_calls = &calls;
  engine::Event<int> event;
  EXPECT_FALSE(event.HasListeners());
  event.Add(RecordOne);
  event.Add(RecordOne);
  event.Add(RecordTen);
  event.Raise(1);
  event.Remove(RecordOne);
  event.Raise(2);
  event.Remove(RecordOne);
  event.Remove(RecordOne);  // nothing left to remove: harmless
  event.Raise(3);
  // Raise(1) gives 1, 1, 10. One removal leaves a single RecordOne, so Raise(2) gives 2, 20, and
  // Raise(3) reaches only RecordTen with 30.
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 10, 2, 20, 30}));
  g_calls = nullptr;
}

TEST_F(EventTest, MemberListenersCompareByObjectAndMethod) {
  engine::Event<int> event;
  Listener a, b;
  event.Add(engine::Bind(&a, &Listener::OnValue));
  event.Add(engine::Bind(&b, &Listener::OnValue));
  event.Remove(engine::Bind(&a, &Listener::OnValue));
  event.Raise(5);
  EXPECT_TRUE(a.seen.empty());
  EXPECT_EQ(b.seen, std::vector<int>{5});
}

TEST_F(EventTest, RaiseWorksOnASnapshot) {
  engine::Event<> event;
  int first = 0, added = 0;
  auto addedListener = engine::BindCallable<void()>(&added, 1, [&] { ++added; });
  auto firstListener = engine::BindCallable<void()>(&first, 1, [&] {
    ++first;
    event.Add(addedListener);
    // The empty lambda still matches firstListener, because the address and number identify a
    // callable, not its body.
    event.Remove(engine::BindCallable<void()>(&first, 1, [] {}));
  });
  event.Add(firstListener);
  event.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 0) << "a listener added during a raise waits for the next one";
  event.Raise();
  EXPECT_EQ(first, 1) << "the removal took effect after the first raise";
  EXPECT_EQ(added, 1);
}

TEST_F(EventTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  engine::Event<> event;
  int after = 0;
  event.Add(engine::BindCallable<void()>(nullptr, 1, [] { throw std::runtime_error("listener broke"); }));
  event.Add(engine::BindCallable<void()>(nullptr, 2, [&] { ++after; }));
  event.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "listener broke"));
}

struct SceneListener : engine::Component {
  void OnPing() { ++pings; }
  int pings = 0;
};

TEST_F(EventTest, ListenerOnADestroyedObjectIsSkipped) {
  engine::Event<> event;
  auto* object = Eng().CreateObject("L");
  event.Add(engine::Bind(object->AddComponent<SceneListener>(), &SceneListener::OnPing));
  EXPECT_TRUE(event.HasListeners());
  Eng().Destroy(object);
  // The frame lets the destruction run its course before the event is asked about its listeners.
  Driver().RunFrames(1);
  EXPECT_FALSE(event.HasListeners());
  event.Raise();  // must not touch freed memory
}

TEST_F(EventTest, DelegateAnswersWithTheLastListener) {
  engine::Delegate<int(int)> delegate;
  EXPECT_FALSE(delegate.HasListener());
  EXPECT_FALSE(delegate.Invoke(1).has_value());
  delegate.Add(engine::BindCallable<int(int)>(nullptr, 1, [](int v) { return v + 1; }));
  delegate.Add(engine::BindCallable<int(int)>(nullptr, 2, [](int v) { return v * 100; }));
  // 300 is 3 * 100: both listeners get the caller's argument, and the first one's 4 is neither
  // passed on nor returned.
  EXPECT_EQ(delegate.Invoke(3), 300);
}

engine::Event<int> g_staticEvent;

TEST_F(EventTest, StaticsAreResetBetweenTests) {
  g_staticEvent.Add(RecordOne);
  EXPECT_TRUE(g_staticEvent.HasListeners());
  engine::ResetAllStatics();
  EXPECT_FALSE(g_staticEvent.HasListeners());
}

}  // namespace
