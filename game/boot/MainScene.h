#pragma once
// The game's one scene, content/scenes/main.json: the start-up on the age screen's object with its
// booters, the UI canvas with the panels in their states, the screen state machine, the level
// controller with its camera, drawing cursor, effect player and the kits controller, and the toast.
// The executable plays it by default.

#include <string>

namespace engine {
class ComponentRegistry;
}

namespace game {

class MainScene {
 public:
  // Under the content folder.
  static constexpr const char* kPath = "scenes/main.json";
  static std::string Path();

  // Everything the main scene may name: the engine's render, physics, UI and audio components and
  // the game's own (start-up and save, level play and its controller, kits, screens, music and sound).
  static void RegisterComponents(engine::ComponentRegistry& registry);
};

}  // namespace game
