// What decides the renderer before any GL starts: the GPU device nodes, and the GL's own name.
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Part of a name can mislead: "LLVM" appears for llvmpipe and also for a Radeon driver that runs
// on the GPU. An empty name does not count as a CPU renderer.
TEST(RendererChoice, TellsAGlThatRunsOnTheCpuFromOneOnAGpu) {
  const struct {
    const char* name;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"zink (lavapipe)", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"virgl (Mesa Intel(R) Xe Graphics)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareGl(c.name), c.cpu) << c.name;
}

TEST(RendererChoice, FindsAGpuByItsDeviceNode) {
  const struct {
    const char* node;  // under dev/, empty: none
    bool gpu;
  } cases[] = {
      {"", false}, {"dri/by-path", false}, {"dri/card0", true}, {"dri/renderD128", true}, {"nvidia0", true},
      {"null", false},
  };
  for (const auto& c : cases) {
    // A new folder for each row, so a node from an earlier row cannot make a later one pass.
    testsupport::TempFolder dev;
    // Made even for the row without a node: an empty dri folder is no GPU.
    std::filesystem::create_directories(dev.Path() / "dri");
    // The nodes are ordinary empty files here, so the answer rests on their names.
    if (*c.node != '\0') testsupport::WriteFile(dev.Path() / c.node, "");
    EXPECT_EQ(HasGpuDevice(dev.Path().string()), c.gpu) << c.node;
  }
  // A folder that does not exist gives false.
  EXPECT_FALSE(HasGpuDevice("/no/such/dev"));
}

}  // namespace
