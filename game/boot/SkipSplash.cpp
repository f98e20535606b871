#include "game/boot/SkipSplash.h"

#include "platform/launch/LaunchHooks.h"
#include "platform/launch/SplashScreen.h"
#include "platform/launch/WorkerTasks.h"

namespace game {

void SkipSplash::Register() { platform::LaunchHooks::AddBeforeSplash(&SkipSplash::BeforeSplashScreen); }

void SkipSplash::BeforeSplashScreen() { platform::WorkerTasks::Run(&SkipSplash::AsyncSkip); }

void SkipSplash::AsyncSkip() { platform::SplashScreen::Stop(platform::SplashStopBehaviour::Immediate); }

}  // namespace game
