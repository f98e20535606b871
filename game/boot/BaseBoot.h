#pragma once
// Base of every component that starts only when the start-up sequence boots it.

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"

namespace game {

class BaseBoot : public engine::Component {
 public:
  // Start delay in milliseconds of scaled game time; authored, 0 when the scene sets none.
  int DelayInMS() const { return _delayInMS; }
  void SetDelayInMS(int delayMs) { _delayInMS = delayMs; }

  // Waits DelayInMS, then sets IsBooted. Overrides decide whether and when they run it.
  virtual engine::Task<> Boot();

  bool IsBooted = false;

 protected:
  int _delayInMS = 0;
};

}  // namespace game
