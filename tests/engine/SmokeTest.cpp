/*
 * Runs a coroutine up to its 20 ms delay and shows that one 0.02 s frame resumes it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/routine/Task.h"

using namespace engine;

namespace {
Task<> Waits(int& steps) {
  ++steps;
  co_await Delay(20);
  ++steps;
}
}  // namespace

TEST(Smoke, DelayEndsNextFrame) {
  Engine e;
  int steps = 0;
  Waits(steps);
  EXPECT_EQ(steps, 1);
  e.RunFrame(0.02);
  EXPECT_EQ(steps, 2);
}
