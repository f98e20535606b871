#pragma once
// The renderer paths the benchmarks measure side by side, each a render device of 540x960 output
// pixels: headless and in a window, the engine's own software path next to SDL's own renderers on
// the same scene. The window paths need a display: run them under xvfb-run
// (tools/bench-window.sh); without one they are skipped.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace bench {

struct BenchPath {
  const char* name;
  engine::RenderBackend backend;
  engine::RendererRequest renderer;
};

// headless: the engine's path into memory (what every headless run draws with);
// headless-sdl: SDL's software renderer into the same memory;
// window: the engine's path in a window (what a machine without a GPU shows);
// window-sdl: SDL's software renderer in a window, with no GL under it either;
// window-gl: SDL's accelerated renderer on whatever GL there is (llvmpipe under Xvfb).
inline const std::vector<BenchPath>& BenchPaths() {
  static const std::vector<BenchPath> paths = {
      {"headless", engine::RenderBackend::Headless, engine::RendererRequest::EngineSoftware},
      {"headless-sdl", engine::RenderBackend::Headless, engine::RendererRequest::SdlSoftware},
      {"window", engine::RenderBackend::Window, engine::RendererRequest::EngineSoftware},
      {"window-sdl", engine::RenderBackend::Window, engine::RendererRequest::SdlSoftware},
      {"window-gl", engine::RenderBackend::Window, engine::RendererRequest::SdlAccelerated},
  };
  return paths;
}

inline engine::RenderDeviceOptions DeviceOptions(const BenchPath& path) {
  engine::RenderDeviceOptions options;
  options.backend = path.backend;
  options.renderer = path.renderer;
  options.contentDir = INKGUARD_CONTENT_DIR;
  return options;
}

// Why a path cannot run here, or empty when it can.
inline std::string Unavailable(const BenchPath& path) {
  if (path.backend == engine::RenderBackend::Headless) return "";
  const char* display = SDL_getenv("DISPLAY");
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (display == nullptr || *display == '\0') return "no display: run under xvfb-run (tools/bench-window.sh)";
  if (driver != nullptr && std::string(driver) == "dummy") return "SDL_VIDEODRIVER=dummy: no window to draw in";
  return "";
}

// Window events are handled as the game's loop would (between frames), so the window stays alive.
inline void PumpWindowEvents(const engine::RenderDevice& device) {
  if (device.Window() != nullptr) SDL_PumpEvents();
}

}  // namespace bench
