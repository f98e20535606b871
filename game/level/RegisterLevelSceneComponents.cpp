/*
 * Registers the level file and UI components, then the same three controllers as
 * RegisterLevelControllerComponents, so a registry filled here already has what that function
 * would add.
 */
#include "game/level/RegisterLevelSceneComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/custom/CustomizationController.h"
#include "game/level/DebugConsole.h"
#include "game/level/GameController.h"
#include "game/level/LevelFile.h"

namespace game {

void RegisterLevelSceneComponents(engine::ComponentRegistry& registry) {
  LevelFile::RegisterComponents(registry);
  engine::ui::RegisterUiComponents(registry);
  GameController::Describe(registry);
  CustomizationController::Describe(registry);
  DebugConsole::Describe(registry);
}

}  // namespace game
