/*
 * Checks the order and the removal rules of UiEvent listeners: persistent ones run ahead of
 * runtime ones, RemoveAllListeners spares them, and RemoveListener takes off one occurrence per
 * call. The listeners write to locals captured by reference, which must outlive the last Invoke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"

using engine::BindCallable;
using engine::ui::UiEvent;

TEST(UiEvent, AuthoredListenersRunFirstAndSurviveRemoveAll) {
  UiEvent<> click;
  std::vector<std::string> calls;
  int owner = 0;
  // Adding the runtime listener first makes the expected order the reverse of the order of adding.
  click.AddListener(BindCallable<void()>(&owner, 1, [&] { calls.push_back("runtime"); }));
  click.AddPersistentListener(BindCallable<void()>(&owner, 2, [&] { calls.push_back("authored"); }));
  click.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"authored", "runtime"}));

  click.RemoveAllListeners();
  calls.clear();
  click.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"authored"}));
  EXPECT_EQ(click.ListenerCount(), 0u);
  EXPECT_EQ(click.PersistentListenerCount(), 1u);
}

TEST(UiEvent, RemoveListenerTakesOneRuntimeOccurrence) {
  UiEvent<float> changed;
  int owner = 0;
  float sum = 0;
  auto listener = BindCallable<void(float)>(&owner, 7, [&](float v) { sum += v; });
  changed.AddListener(listener);
  changed.AddListener(listener);
  EXPECT_TRUE(changed.HasListener(listener));
  changed.RemoveListener(listener);
  // Two adds less one removal leave one call, so the sum is 2 and not 4.
  changed.Invoke(2.0f);
  EXPECT_FLOAT_EQ(sum, 2.0f);
  changed.RemoveListener(listener);
  EXPECT_FALSE(changed.HasListener(listener));
}
