#include "app/GameApp.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "app/DrawingArea.h"
#include "app/LeakReports.h"
#include "app/WindowFit.h"
#include "engine/Engine.h"
#include "engine/EngineStack.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/prefs/DataPaths.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/boot/MainScene.h"
#include "game/boot/SkipSplash.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/LevelHost.h"
#include "platform/DesktopKits.h"
#include "platform/PlatformSettings.h"
#include "platform/launch/LaunchHooks.h"
#include "platform/launch/WorkerTasks.h"

namespace app {
namespace {

constexpr double kHeadlessFrameSeconds = 0.02;
// The test level picker's panel, under the content folder.
constexpr const char* kDebugLevelsPanel = "ui/debug-levels.json";
// Until the game sets its own, the window loop runs at this rate.
constexpr int kDefaultFrameRate = 60;
// How long a minimised window sleeps between looks at its events.
constexpr int kMinimisedWaitMs = 100;

// Holds SDL's video subsystem for the size question asked before the render device exists.
class VideoProbe {
 public:
  VideoProbe() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoProbe() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoProbe(const VideoProbe&) = delete;
  VideoProbe& operator=(const VideoProbe&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace

GameApp::GameApp(CommandLine options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  PinSystemLibrariesForLeakReports();
  // The level goes before the stack that it was built with; the preferences and the kits outlive
  // the engine, whose teardown hooks may still reach them.
  levelHost_.reset();
  stack_.reset();
  platform::WorkerTasks::JoinAll();
}

engine::Engine& GameApp::GetEngine() { return stack_->GetEngine(); }

std::string GameApp::DemoScenePath() { return std::string(INKGUARD_CONTENT_DIR) + "/scenes/demo.json"; }

bool GameApp::Start() {
  if (!started_) {
    started_ = true;
    startedOk_ = StartUp();
  }
  return startedOk_;
}

bool GameApp::StartUp() {
  // Ours handle SIGTERM and SIGINT in both loops (see StopSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  engine::EngineStackOptions stackOptions;
  engine::RenderDeviceOptions deviceOptions;
  deviceOptions.backend = options_.headless ? engine::RenderBackend::Headless : engine::RenderBackend::Window;
  deviceOptions.contentDir = INKGUARD_CONTENT_DIR;
  if (options_.software) deviceOptions.renderer = engine::RendererRequest::EngineSoftware;
  std::optional<VideoProbe> video;
  if (!options_.headless) {
    video.emplace();
    if (!video->Ok()) {
      engine::Log::Error(std::string("No display to open the window on (") + SDL_GetError() +
                         "); run under xvfb-run, or with --headless");
      return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody sees is no
    // window, unless the environment asked for one of them by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
      engine::Log::Error("No display to open the window on (only SDL's " + driver +
                         " driver works here); run under xvfb-run, or with --headless");
      return false;
    }
    const WindowSize size = FitPortraitWindowToDisplay(deviceOptions.referenceWidth, deviceOptions.referenceHeight);
    deviceOptions.outputWidth = size.width;
    deviceOptions.outputHeight = size.height;
  }
  stackOptions.render = deviceOptions;
  stack_ = std::make_unique<engine::EngineStack>(stackOptions);
  video.reset();
  engine::Engine& e = stack_->GetEngine();
  e.SetTargetFrameRate(kDefaultFrameRate);

  engine::DataPaths::Overrides overrides;
  if (options_.dataDir) overrides.dataDir = *options_.dataDir;
  if (options_.cloudDir) overrides.cloudDir = *options_.cloudDir;
  platform::PlatformSettings settings;
  std::string cloudDir = options_.cloudDir.value_or("");
  if (auto paths = engine::DataPaths::Prepare(overrides, engine::SystemEnvironment())) {
    filePreferences_ = std::make_unique<engine::FilePreferenceStore>(paths->DataDir(), e.Clock());
    e.SetPreferences(filePreferences_.get());
    e.SetDataFolder(paths->DataDir());
    platform::LoadPlatformSettingsFile(paths->DataDir().string(), settings);
    cloudDir = paths->CloudDir().string();
  } else {
    engine::Log::Warning("Preferences are kept in memory for this run");
    memoryPreferences_ = std::make_unique<engine::MemoryPreferenceStore>();
    e.SetPreferences(memoryPreferences_.get());
  }
  platform::ApplyPlatformFlags(options_.platformFlags, settings);  // checked by the command line
  kits_ = std::make_unique<platform::DesktopKits>(settings, cloudDir);

  if (options_.script) {
    std::string error;
    auto commands = LoadInputScript(*options_.script, error);
    if (!commands) {
      engine::Log::Error("Script " + error);
      return false;
    }
    script_.emplace(std::move(*commands), *options_.script);
  }

  if (stack_->Device() == nullptr) return false;
  stack_->Render()->SetAutoPresent(false);
  engine::ui::UiSystem::Of(e);
  StartAudio();
  // Everything the main scene, a level file or the demo scene may name.
  game::MainScene::RegisterComponents(stack_->Registry());
  DrawingArea::Describe(stack_->Registry());
  // Where a phone engine would show its splash screen.
  game::SkipSplash::Register();
  platform::LaunchHooks::RunBeforeSplash();
  return LoadScene();
}

void GameApp::StartAudio() {
  // Headless runs stay on the silent mixer: every play is still recorded, and a test never opens
  // the machine's sound card.
  if (options_.headless) return;
  if (!engine::audio::AudioSystem::Of(stack_->GetEngine()).UseDevice())
    engine::Log::Warning("Audio: no output device opened; the game runs silent");
}

bool GameApp::LoadScene() {
  if (options_.level) {
    // One level file on the tools' host, which gives it its camera, cursor and effect player; the
    // mouse draws on it as a finger would.
    levelHost_ = std::make_unique<game::LevelHost>(stack_->GetEngine(), stack_->Loader());
    return levelHost_->Load(*options_.level);
  }
  auto loaded = stack_->Loader().LoadScene(options_.demo ? DemoScenePath() : game::MainScene::Path());
  if (!loaded) return false;  // the loader has logged what is wrong
  // The test level picker, over everything; it finds the scene's level controller itself.
  if (options_.debugLevels && !stack_->Loader().Instantiate(game::CharacterViewDataFile::Resolve(kDebugLevelsPanel)))
    return false;
  if (options_.openPanel) opener_.emplace(*PanelOpener::StateNamed(*options_.openPanel));  // the command line checked the name with StateNamed
  return true;
}

bool GameApp::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return false;
  if (event.type != SDL_WINDOWEVENT) {
    stack_->Input().HandleSdlEvent(event, *stack_->Device());
    return true;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      stack_->GetEngine().SetApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      stack_->GetEngine().SetApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimised_) stack_->GetEngine().SetApplicationPause(true);
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (minimised_) stack_->GetEngine().SetApplicationPause(false);
      minimised_ = false;
      break;
    default:
      break;
  }
  return true;
}

bool GameApp::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    if (!HandleEvent(event)) return false;  // closing needs no more of the queue
  return true;
}

bool GameApp::WaitWhileMinimised() {
  while (minimised_ && StopSignals::Requested() == 0) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kMinimisedWaitMs) == 0) continue;
    if (!HandleEvent(event)) return false;
  }
  return true;
}

bool GameApp::TakeScreenshot() {
  if (!options_.screenshot) return true;
  if (!stack_->Device()->SavePng(*options_.screenshot)) return false;  // SavePng logged why
  engine::Log::Info("Screenshot written to " + *options_.screenshot);
  return true;
}

int GameApp::Run() {
  if (options_.help) {
    std::fputs(CommandLineUsage(), stdout);
    return 0;
  }
  if (!Start()) return 1;

  const bool window = !options_.headless;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long long frames = 0;
  bool closed = false;
  for (;;) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (window && !PumpEvents()) {
      closed = true;
      break;
    }
    if (window && minimised_) {
      if (!WaitWhileMinimised()) {
        closed = true;
        break;
      }
      last = SDL_GetPerformanceCounter();  // the time spent minimised is not game time
      if (const int stopSignal = StopSignals::Requested(); stopSignal != 0) {
        engine::Log::Info(engine::StrCat("Stopping while minimised: ", strsignal(stopSignal)));
        break;
      }
      continue;
    }
    if (script_) {
      const auto nowMs = static_cast<long long>(std::llround(stack_->GetEngine().GetTime().RealtimeSinceStartup() * 1000.0));
      script_->Advance(nowMs, stack_->Input(), *stack_->Render());
    }
    double dt = kHeadlessFrameSeconds;
    if (window) {
      dt = static_cast<double>(frameStart - last) / frequency;
      last = frameStart;
    }
    stack_->GetEngine().RunFrame(dt);
    ++frames;
    if (opener_ && opener_->AfterFrame(stack_->GetEngine(), stack_->Device())) opener_.reset();

    const int stopSignal = StopSignals::Requested();
    if (stopSignal != 0)
      engine::Log::Info(engine::StrCat("Stopping at the end of frame ", frames, ": ", strsignal(stopSignal)));
    const bool finished = stopSignal != 0 || (options_.frames && frames >= *options_.frames) ||
                          (script_ && script_->QuitRequested()) ||
                          (!window && !options_.frames && (!script_ || script_->Finished()));
    // Before presenting: a window's back buffer is undefined after.
    if (finished && !TakeScreenshot()) ++pictureFailures_;
    stack_->Device()->Present();
    // A mark for whoever times the start (tools/measure_game.py, tools/window_runs.py).
    if (frames == 1) engine::Log::Info("First frame presented");
    if (finished) break;

    const int fps = stack_->GetEngine().TargetFrameRate();
    if (window && fps > 0) {
      const double budget = 1.0 / fps;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  if (closed && options_.screenshot) {
    stack_->Render()->RenderFrame();  // the state the window closed on
    if (!TakeScreenshot()) ++pictureFailures_;
  }
  StopSignals::Clear();
  // Whatever the last frames saved is on disk before the process goes.
  if (engine::PreferenceStore* prefs = stack_->GetEngine().Preferences()) prefs->Flush();
  if (script_ && script_->Failures() > 0) return 1;
  if (pictureFailures_ > 0) return 1;
  return 0;
}

}  // namespace app
