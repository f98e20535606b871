#pragma once
// The test level picker: a dropdown of the level templates by name, a load button that builds the
// chosen template at once, and a skip button that moves on to the next level as the game would
// choose it. It acts only through the level controller and records nothing in the counters.
//
// The dropdown's options are built from an empty list (whatever the panel was authored with is
// cleared), so an option's position is always the template's list position.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class GameController;

class DebugConsole : public engine::Component {
 public:
  // Authored. Without a controller the panel takes the scene's first one when it starts.
  engine::Handle<engine::ui::Dropdown> _levelsData;
  engine::Handle<engine::ui::Button> _loadLevel;
  engine::Handle<engine::ui::Button> _skipLevel;
  engine::Handle<GameController> _controller;

  // Fills the dropdown and wires the two buttons.
  void Start() override;

  // Template fields: _levelsData, _loadLevel, _skipLevel, _controller.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void LoadLevelForce();
  void SkipLevelForce();
};

}  // namespace game
