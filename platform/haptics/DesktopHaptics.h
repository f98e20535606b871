#pragma once
// A desktop has no vibration motor: the pulses are logged at information level and counted.

#include "platform/haptics/Haptics.h"

namespace platform {

class DesktopHaptics : public Haptics {
 public:
  void Initialize() override;
  void Pulse() override;

  bool Initialized() const { return initialized_; }
  int Pulses() const { return pulses_; }

 private:
  bool initialized_ = false;
  int pulses_ = 0;
};

}  // namespace platform
