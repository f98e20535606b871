#pragma once

namespace platform {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Once per run; later calls do nothing.
  virtual void Initialize() = 0;
  // A short pulse.
  virtual void Pulse() = 0;
};

}  // namespace platform
