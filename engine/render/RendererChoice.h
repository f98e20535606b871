#pragma once
// Which renderer draws the frames. A window on a real GPU draws with SDL's accelerated renderer;
// everywhere else (headless, no GPU, a GL that rasterises on the CPU such as llvmpipe or softpipe,
// or when asked) the engine draws the frame itself into its own ARGB surface with its blitter and
// hands it to the window once per frame. On a CPU, SDL's renderers are the slow way round: its
// software renderer takes a general per-pixel path for rotated and blended art, and a software GL
// adds a GL layer (and its memory and start-up) under a window that needs none.

#include <string>
#include <string_view>

namespace engine {

enum class RenderPath {
  EngineSoftware,  // the engine's blitter into its own surface
  SdlAccelerated,  // SDL's GPU renderer (GL)
  SdlSoftware,     // SDL's own software renderer (a reference for benchmarks and tests)
};

enum class RendererRequest {
  Auto,  // headless: the engine's path; a window: SDL's accelerated renderer on a real GPU, else the engine's
  EngineSoftware,
  SdlAccelerated,  // whatever GL there is, even one on the CPU (window only)
  SdlSoftware,
};

// "the engine's software path", "SDL's accelerated renderer", "SDL's software renderer".
const char* RenderPathName(RenderPath path);

// Whether a GL renderer's name (GL_RENDERER) is a rasteriser that runs on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

// Whether the machine has a GPU device node under `devDir` (/dev): dri/card*, dri/renderD* or
// nvidia* (the proprietary driver). Without one no GL can run on a GPU, so there is no need to
// start one to find out.
bool HasGpuDevice(const std::string& devDir = "/dev");

}  // namespace engine
