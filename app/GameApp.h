#pragma once
// The inkguard application: a window (or headless run), the engine with its input, render, UI and
// audio subsystems, the preferences under the data folder, the desktop kits, and the scene: the
// main scene (content/scenes/main.json), or with --level one level file, or with --demo the demo
// scene. Run() owns the loop:
//
//   each frame: window events (close, focus, minimise, pointer) -> the script's due input ->
//   Engine::RunFrame -> --open-panel's request, once the game is up -> the last frame's
//   screenshot -> present -> the frame-rate cap (window only)
//
// A headless run uses SDL's dummy drivers, a software renderer, silence and a fixed 0.02 s frame;
// it stops after --frames N, at a script's quit, or else when the script is over (one frame with
// neither). A window run stops when the window closes, after --frames N or at a script's quit;
// while the window is minimised the game is paused and no frame runs. Either stops at the end of
// the frame in which SIGTERM or SIGINT arrives (exit 0); the preferences are flushed before Run
// returns.

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/PanelOpener.h"
#include "app/StopSignals.h"

namespace engine {
class Engine;
class EngineStack;
class FilePreferenceStore;
class MemoryPreferenceStore;
}  // namespace engine

namespace game {
class LevelHost;
}  // namespace game

namespace platform {
class DesktopKits;
}  // namespace platform

namespace app {

class GameApp {
 public:
  explicit GameApp(CommandLine options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The process exit code: 0, or 1 when start-up failed, a scripted command failed or a picture
  // could not be written.
  int Run();

  // Start-up on its own (Run does it first): the engine, preferences, script, device, subsystems
  // and the scene. False, logged, when something is missing.
  bool Start();
  // One window event: close, focus and minimise reach the engine, pointer events the input.
  // False once the window is to close.
  bool HandleEvent(const SDL_Event& event);
  // Only after Start.
  engine::Engine& GetEngine();

  // The scene a run opens with --demo.
  static std::string DemoScenePath();
  // With --level: the level host playing it (after Start), else null.
  game::LevelHost* Level() const { return levelHost_.get(); }

 private:
  bool StartUp();
  bool LoadScene();
  // Handles pending window events; false once the window has been closed.
  bool PumpEvents();
  // While minimised: waits for window events without running frames; false once it is closed.
  bool WaitWhileMinimised();
  // False (logged) when the picture could not be written.
  bool TakeScreenshot();
  void StartAudio();

  CommandLine options_;
  // Installed for the app's whole life, before SDL starts, so a stop asked during start-up counts.
  StopSignals stopSignals_;
  std::unique_ptr<platform::DesktopKits> kits_;
  std::unique_ptr<engine::FilePreferenceStore> filePreferences_;
  std::unique_ptr<engine::MemoryPreferenceStore> memoryPreferences_;
  std::unique_ptr<engine::EngineStack> stack_;
  std::unique_ptr<game::LevelHost> levelHost_;
  std::optional<InputScriptPlayer> script_;
  std::optional<PanelOpener> opener_;  // --open-panel, until it has opened its screen
  bool minimised_ = false;
  int pictureFailures_ = 0;
  bool started_ = false;
  bool startedOk_ = false;
};

}  // namespace app
