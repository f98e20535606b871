#pragma once
// Starts the app-services kit: its boot runs the kit's dependency check and keeps the kit's default
// application when the check passes. It never runs the base boot, so IsBooted stays false.

#include "game/boot/BaseBoot.h"
#include "platform/apps/AppServices.h"

namespace game {

class AppSdkService : public BaseBoot {
 public:
  // Starts the check and completes at once.
  engine::Task<> Boot() override;

  // The kit's default application after a check that answered Available; none otherwise.
  const platform::AppHandle* App() const { return _app; }

 private:
  void OnChecked(platform::AppServicesStatus status);

  const platform::AppHandle* _app = nullptr;
};

}  // namespace game
