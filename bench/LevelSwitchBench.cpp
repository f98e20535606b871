// What a press on Replay or Next costs the frame it lands in, on the main scene: the level controller
// replaces the live level with a new instance of a shipped template (built from the parsed file,
// authoring steps, Play) and the kits controller dresses it, then the frame runs, the in-game panel
// drawn over it (the old level is destroyed at the frame's end). Beside it the frame alone.
// No target; a switch should fit well inside one 16 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/EngineStack.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GameController.h"
#include "game/level/LevelData.h"
#include "game/boot/MainScene.h"
#include "game/screens/BasePanel.h"
#include "platform/PlatformKits.h"
#include "platform/apps/SimulatedAppServices.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/launch/WorkerTasks.h"
#include "platform/store/SimulatedCloudStore.h"
#include "platform/store/SimulatedStoreServices.h"

namespace {

struct Game {
  engine::MemoryPreferenceStore prefs;
  platform::SimulatedStoreServices store;
  platform::SimulatedCloudStore cloud;
  platform::SimulatedAppServices apps;
  platform::DesktopHaptics haptics;
  std::unique_ptr<engine::EngineStack> stack;
  std::unique_ptr<engine::HeadlessDriver> driver;
  game::GameController* controller = nullptr;

  // The main scene started up to the in-game panel, the level at list position `position` live.
  bool Start(int position) {
    engine::ResetAllStatics();
    platform::PlatformKits::SetStore(&store);
    platform::PlatformKits::SetCloud(&cloud);
    platform::PlatformKits::SetApps(&apps);
    platform::PlatformKits::SetHaptics(&haptics);
    engine::EngineStackOptions options;
    engine::RenderDeviceOptions device;
    device.backend = engine::RenderBackend::Headless;
    device.contentDir = INKGUARD_CONTENT_DIR;
    options.render = device;
    stack = std::make_unique<engine::EngineStack>(options);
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
  ~Game() {
    driver.reset();
    stack.reset();
    platform::WorkerTasks::JoinAll();
    engine::ResetAllStatics();
  }
};

void BM_LevelSwitch(benchmark::State& state) {
  engine::Log::SetSink([](const engine::LogEntry&) {});
  const int position = static_cast<int>(state.range(0));
  const int mode = static_cast<int>(state.range(1));  // 0: a frame, 1: Replay and its frame, 2: a frame, no background
  Game game;
  if (!game.Start(position)) {
    state.SkipWithError("the controller did not start");
    return;
  }
  if (mode == 2)
    if (engine::GameObject* background = game.controller->_currentLevel->Owner().FindChild("Background"))
      background->SetActive(false);
  for (auto _ : state) {
    if (mode == 1) game.controller->Replay();
    game.driver->RunFrame();
  }
  state.SetLabel(mode == 1 ? "Replay and its frame" : mode == 0 ? "a frame alone" : "a frame without the kit background");
  engine::Log::SetSink({});
}

// Level 2 (a small level) and level 8 (the largest so far): replaced, not, and without the
// full-screen background the kits give every level.
BENCHMARK(BM_LevelSwitch)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Args({7, 1})
    ->Args({7, 0})
    ->Args({7, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
