#pragma once
// Passes the application's pause state on to the ad service. The ads controller puts it on an
// object of its own, kept across scene loads.

#include "engine/scene/Component.h"

namespace game {

class AdsPauseBehavior : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override;
};

}  // namespace game
