#pragma once
// Desktop stand-in for the app-services kit: the check answers the configured status after the
// configured delay (Available on the next frame by default).

#include "platform/KitTimer.h"
#include "platform/PlatformSettings.h"
#include "platform/apps/AppServices.h"

namespace platform {

class SimulatedAppServices : public AppServices {
 public:
  explicit SimulatedAppServices(AppServicesSettings settings = {}) : settings_(settings) {}

  void CheckAndFixDependencies(std::function<void(AppServicesStatus)> onMainThread) override;
  const AppHandle* DefaultApp() const override { return &app_; }

  AppServicesSettings& Settings() { return settings_; }
  int Checks() const { return checks_; }

 private:
  AppServicesSettings settings_;
  AppHandle app_{"desktop"};
  int checks_ = 0;
  KitTimer timer_;
};

}  // namespace platform
