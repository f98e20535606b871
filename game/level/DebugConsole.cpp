/*
 * Gives a debug panel a list of levels and two buttons, one to load the picked level and one to
 * skip ahead. Start finds the controller, fills the list and connects the buttons; the click
 * handlers then pass the work to the controller.
 */
#include "game/level/DebugConsole.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/level/GameController.h"

namespace game {

void DebugConsole::Start() {
  // An authored controller wins; otherwise the first one found is taken.
  if (!_controller) {
    const std::vector<GameController*> controllers = GetEngine().FindComponents<GameController>(true);
    if (!controllers.empty()) _controller = controllers.front();
  }
  GameController* controller = _controller.Get();
  if (controller == nullptr)
    engine::Log::Error(engine::StrCat("DebugConsole on ", Owner().Path(), ": no level controller; the picker is empty"));
  if (engine::ui::Dropdown* dropdown = _levelsData.Get()) {
    std::vector<std::string> options;
    if (controller != nullptr)
      for (const std::shared_ptr<const LevelTemplate>& level : controller->GetAllLevels())
        options.push_back(level != nullptr ? level->name : std::string());
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
  }
  if (engine::ui::Button* load = _loadLevel.Get())
    load->OnClick().AddListener(engine::Bind(this, &DebugConsole::LoadLevelForce));
  if (engine::ui::Button* skip = _skipLevel.Get())
    skip->OnClick().AddListener(engine::Bind(this, &DebugConsole::SkipLevelForce));
}

void DebugConsole::LoadLevelForce() {
  // Both handles are looked up again on each click, so a controller or list that has gone since
  // Start makes the click do nothing.
  GameController* controller = _controller.Get();
  engine::ui::Dropdown* dropdown = _levelsData.Get();
  if (controller != nullptr && dropdown != nullptr) controller->ForceLoadLevel(dropdown->Value());
}

void DebugConsole::SkipLevelForce() {
  if (GameController* controller = _controller.Get()) controller->SetNextLevel();
}

void DebugConsole::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DebugConsole>("DebugConsole")
      .Field("_levelsData", &DebugConsole::_levelsData)
      .Field("_loadLevel", &DebugConsole::_loadLevel)
      .Field("_skipLevel", &DebugConsole::_skipLevel)
      .Field("_controller", &DebugConsole::_controller);
}

}  // namespace game
