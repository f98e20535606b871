#pragma once
// Registers the level controller, the kits controller and the test level picker with the template
// registry under their class names (each lists its fields in its own Describe). The main scene
// registers them with the rest of the game (MainScene::RegisterComponents).

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLevelControllerComponents(engine::ComponentRegistry& registry);

}  // namespace game
