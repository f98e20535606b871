/*
 * Passes the registry to the Describe of each controller component, so a controller added to the
 * main scene's templates can be registered here too.
 */
#include "game/level/RegisterLevelControllerComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/custom/CustomizationController.h"
#include "game/level/DebugConsole.h"
#include "game/level/GameController.h"

namespace game {

void RegisterLevelControllerComponents(engine::ComponentRegistry& registry) {
  GameController::Describe(registry);
  CustomizationController::Describe(registry);
  DebugConsole::Describe(registry);
}

}  // namespace game
