#pragma once
// Stands where the age screen will stand, until it lands: it removes its object at the end of the
// first frame, as the age screen does once an age is stored, so that CustomStart on the same object
// is torn down and the start-up begins.

#include "engine/scene/Component.h"

namespace game {

class AgeScreenStandIn : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
