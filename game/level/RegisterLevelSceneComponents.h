#pragma once
// Registers everything the level controller's scene pieces name (content/scenes/levels.json and
// the test picker's panel content/ui/debug-levels.json): the level file components, the UI
// components, GameController, CustomizationController and DebugConsole. A scene that holds them
// registers these first, then its own.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLevelSceneComponents(engine::ComponentRegistry& registry);

}  // namespace game
