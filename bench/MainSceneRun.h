#pragma once
// The main scene run for benchmarks, as a later run starts it (an age stored): the real start-up
// with the stand-in kits, the loading screen, then level 1 under the in-game bar. Headless unless
// the benchmark asks for another device (a window on one of the renderer paths). Frames run at the
// fixed 20 ms of every headless run.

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
#include "game/screens/GamePanel.h"
#include "platform/PlatformKits.h"
#include "platform/apps/SimulatedAppServices.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/launch/WorkerTasks.h"
#include "platform/store/SimulatedCloudStore.h"
#include "platform/store/SimulatedStoreServices.h"

namespace benchsupport {

inline engine::RenderDeviceOptions HeadlessDevice() {
  engine::RenderDeviceOptions device;
  device.backend = engine::RenderBackend::Headless;
  device.contentDir = INKGUARD_CONTENT_DIR;
  return device;
}

template <typename T>
T* One(engine::Engine& e) {
  const std::vector<T*> found = e.FindComponents<T>(true);
  return found.size() == 1 ? found.front() : nullptr;
}

struct MainSceneRun {
  engine::MemoryPreferenceStore prefs;
  platform::SimulatedStoreServices store;
  platform::SimulatedCloudStore cloud;
  platform::SimulatedAppServices apps;
  platform::DesktopHaptics haptics;
  std::unique_ptr<engine::EngineStack> stack;
  std::unique_ptr<engine::HeadlessDriver> driver;
  game::GameController* controller = nullptr;
  game::GamePanel* bar = nullptr;

  // Up to the in-game bar shown over level 1; false when the scene does not get there.
  bool Start(const engine::RenderDeviceOptions& device = HeadlessDevice()) {
    engine::ResetAllStatics();
    platform::PlatformKits::SetStore(&store);
    platform::PlatformKits::SetCloud(&cloud);
    platform::PlatformKits::SetApps(&apps);
    platform::PlatformKits::SetHaptics(&haptics);
    prefs.SetInt("user_age", 30);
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
    controller = One<game::GameController>(e);
    bar = One<game::GamePanel>(e);
    if (controller == nullptr || bar == nullptr) return false;
    return driver->RunUntil([this] { return bar->IsOpen; }, 1000) && controller->_currentLevel;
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

  ~MainSceneRun() {
    driver.reset();
    stack.reset();
    platform::WorkerTasks::JoinAll();
    engine::ResetAllStatics();
  }
};

}  // namespace benchsupport
