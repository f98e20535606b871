/*
 * Holds one atomic flag that a stop sets and a reset clears; no picture is involved, and the
 * behaviour argument is ignored.
 */
#include "platform/launch/SplashScreen.h"

#include "engine/core/StaticReset.h"

namespace platform {
namespace {

std::atomic<bool> g_stopRequested{false};
const auto kReset = engine::StaticReset::Register([] { g_stopRequested = false; });

}  // namespace

void SplashScreen::Stop(SplashStopBehaviour /*behaviour*/) { g_stopRequested = true; }
bool SplashScreen::StopRequested() { return g_stopRequested; }
void SplashScreen::ResetForTests() { g_stopRequested = false; }

}  // namespace platform
