/*
 * Logs and counts haptic pulses; initialisation is logged once, and a pulse does not require it.
 */
#include "platform/haptics/DesktopHaptics.h"

#include "engine/core/Log.h"

namespace platform {

void DesktopHaptics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  engine::Log::Info("Haptics initialised");
}

void DesktopHaptics::Pulse() {
  ++pulses_;
  engine::Log::Info("Haptic pulse");
}

}  // namespace platform
