/*
 * Names a render path and gives two hints on whether GL would run on a GPU, one from the
 * renderer's name and one from device nodes on disk. The functions keep no state and do not call
 * each other.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {

const char* RenderPathName(RenderPath path) {
  switch (path) {
    case RenderPath::EngineSoftware:
      return "the engine's software path";
    case RenderPath::SdlAccelerated:
      return "SDL's accelerated renderer";
    case RenderPath::SdlSoftware:
      return "SDL's software renderer";
  }
  return "?";
}

bool IsSoftwareGl(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's CPU rasterisers (also under zink, which names the Vulkan device it runs on: lavapipe),
  // the old software rasterisers, and the fallbacks other systems name.
  static constexpr std::string_view kCpu[] = {"llvmpipe", "softpipe", "lavapipe", "swrast", "software rasterizer",
                                              "gdi generic", "microsoft basic render"};
  // Substring match on the lowered name, so the entries must be lower case: "LLVMPIPE (LLVM, 256
  // bits)" matches llvmpipe, while an empty name gives false.
  for (std::string_view name : kCpu)
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

bool HasGpuDevice(const std::string& devDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto startsWith = [](const std::string& name, std::string_view prefix) {
    return name.compare(0, prefix.size(), prefix) == 0;
  };
  // The error_code overloads end the loop on a missing or unreadable directory instead of
  // throwing. Names such as card0 and renderD128 match.
  for (fs::directory_iterator it(fs::path(devDir) / "dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (startsWith(name, "card") || startsWith(name, "renderD")) return true;
  }
  ec.clear();
  // Searched even when dri could not be read, since these nodes sit directly in devDir.
  for (fs::directory_iterator it(devDir, ec), end; !ec && it != end; it.increment(ec))
    if (startsWith(it->path().filename().string(), "nvidia")) return true;
  return false;
}

}  // namespace engine
