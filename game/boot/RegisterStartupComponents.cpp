#include "game/boot/RegisterStartupComponents.h"

#include "game/boot/BootFields.h"
#include "game/boot/CustomStart.h"
#include "game/boot/LoaderBlocker.h"
#include "game/save/CloudController.h"
#include "game/save/SaveController.h"
#include "game/services/AppSdkService.h"
#include "game/wallet/CoinsController.h"

namespace game {

void RegisterStartupComponents(engine::ComponentRegistry& registry) {
  CustomStart::Describe(registry);
  registry.Register<LoaderBlocker>("LoaderBlocker").Field("_blocker", &LoaderBlocker::_blocker);
  auto saves = registry.Register<SaveController>("SaveController");
  WithBootFields(saves).Field("cloudController", &SaveController::cloudController);
  registry.Register<CloudController>("CloudController");
  auto coins = registry.Register<CoinsController>("CoinsController");
  WithBootFields(coins);
  auto apps = registry.Register<AppSdkService>("AppSdkService");
  WithBootFields(apps);
}

}  // namespace game
