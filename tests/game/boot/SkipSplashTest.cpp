/*
 * Checks that a registered launch hook asks for the splash to stop. The request is read only after
 * the worker tasks are joined, and the statics are reset before and after, so no request leaks
 * between tests.
 */
#include "game/boot/SkipSplash.h"

#include <gtest/gtest.h>

#include "engine/core/StaticReset.h"
#include "platform/launch/LaunchHooks.h"
#include "platform/launch/SplashScreen.h"
#include "platform/launch/WorkerTasks.h"

namespace {

TEST(SkipSplashTest, LaunchHookStopsTheSplashFromAWorker) {
  engine::ResetAllStatics();
  game::SkipSplash::Register();
  game::SkipSplash::Register();
  EXPECT_FALSE(platform::SplashScreen::StopRequested());
  platform::LaunchHooks::RunBeforeSplash();
  platform::WorkerTasks::JoinAll();
  EXPECT_TRUE(platform::SplashScreen::StopRequested());
  platform::LaunchHooks::RunBeforeSplash();  // hooks run once
  platform::WorkerTasks::JoinAll();
  engine::ResetAllStatics();
  EXPECT_FALSE(platform::SplashScreen::StopRequested());
}

}  // namespace
