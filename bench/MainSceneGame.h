#pragma once
// The game's main scene as a benchmark plays it: the phone kits' stand-ins, preferences in memory,
// the scene started up to the open in-game panel and the level controller playing a listed level,
// dressed by the kits (each level gets the kit's full-screen background). Frames run at the fixed
// 20 ms of every headless run, drawn on the device the benchmark asks for.

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineStack.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/boot/MainScene.h"
#include "game/level/GameController.h"
#include "game/screens/BasePanel.h"
#include "platform/PlatformKits.h"
#include "platform/apps/SimulatedAppServices.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/launch/WorkerTasks.h"
#include "platform/store/SimulatedCloudStore.h"
#include "platform/store/SimulatedStoreServices.h"

namespace bench {

inline engine::RenderDeviceOptions HeadlessDevice() {
  engine::RenderDeviceOptions device;
  device.backend = engine::RenderBackend::Headless;
  device.contentDir = INKGUARD_CONTENT_DIR;
  return device;
}

struct MainSceneGame {
  engine::MemoryPreferenceStore prefs;
  platform::SimulatedStoreServices store;
  platform::SimulatedCloudStore cloud;
  platform::SimulatedAppServices apps;
  platform::DesktopHaptics haptics;
  std::unique_ptr<engine::EngineStack> stack;
  std::unique_ptr<engine::HeadlessDriver> driver;
  game::GameController* controller = nullptr;

  // The main scene started up to the in-game panel, the level at list position `position` live.
  bool Start(int position, const engine::RenderDeviceOptions& device = HeadlessDevice()) {
    engine::ResetAllStatics();
    platform::PlatformKits::SetStore(&store);
    platform::PlatformKits::SetCloud(&cloud);
    platform::PlatformKits::SetApps(&apps);
    platform::PlatformKits::SetHaptics(&haptics);
    engine::EngineStackOptions options;
    options.render = device;
    stack = std::make_unique<engine::EngineStack>(options);
    if (stack->Device() == nullptr) return false;
    driver = std::make_unique<engine::HeadlessDriver>(stack->GetEngine());
    engine::Engine& e = stack->GetEngine();
    e.SetPreferences(&prefs);
    engine::ui::UiSystem::Of(e);
    game::MainScene::RegisterComponents(stack->Registry());
    if (!stack->Loader().LoadScene(game::MainScene::Path())) return false;
    const std::vector<game::GameController*> controllers = e.FindComponents<game::GameController>(true);
    if (controllers.size() != 1) return false;
    controller = controllers.front();
    game::BasePanel* inGame = nullptr;
    for (game::BasePanel* panel : e.FindComponents<game::BasePanel>(true))
      if (panel->State() == game::UIState::Game) inGame = panel;
    if (inGame == nullptr || !driver->RunUntil([inGame] { return inGame->IsOpen; }, 1000)) return false;
    controller->StartGame();
    controller->ForceLoadLevel(position);
    driver->RunFrames(5);
    return true;
  }

  // The list position of a level file ("levels/level12.json" or a path ending so); -1 when unlisted.
  int PositionOf(const std::string& levelFile) const {
    for (std::size_t i = 0; i < controller->levelDatas.size(); ++i) {
      const std::string& path = controller->levelDatas[i]->path;
      if (levelFile.size() >= path.size() && levelFile.compare(levelFile.size() - path.size(), path.size(), path) == 0)
        return static_cast<int>(i);
    }
    return -1;
  }

  ~MainSceneGame() {
    driver.reset();
    stack.reset();
    platform::WorkerTasks::JoinAll();
    engine::ResetAllStatics();
  }
};

}  // namespace bench
