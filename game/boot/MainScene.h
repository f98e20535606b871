#pragma once
// The game's one scene, content/scenes/main.json: the ads controller, the age screen (a template of
// its own) with the start-up on its object and the start-up's booters, the UI canvas with the
// panels in their states, the screen state machine, the level controller with its camera, drawing
// cursor, effect player and the kits controller, the toast and the message canvas. The executable
// plays it by default.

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
  // the game's own (start-up and save, level play and its controller, kits, screens, music and sound,
  // the age screen and the ads).
  static void RegisterComponents(engine::ComponentRegistry& registry);
};

}  // namespace game
