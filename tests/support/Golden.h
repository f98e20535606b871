#pragma once
// Compares a headless frame with a golden PNG under tests/data/golden/. With
// INKGUARD_UPDATE_GOLDEN=1 in the environment the frame becomes the new golden image instead.
// On a mismatch the frame is written as <name>.actual.png into a fresh folder of its own under the
// system's temporary folder (named in the failure), never into the source tree or the working folder.

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderDevice.h"

namespace testsupport {

inline ::testing::AssertionResult MatchesGolden(const engine::RenderDevice& device, const std::string& name,
                                                int channelTolerance = 2, double differingShare = 0.001) {
  const std::string golden = std::string(INKGUARD_TEST_DATA_DIR) + "/golden/" + name + ".png";
  engine::SurfacePtr frame = device.ReadPixels();
  if (frame == nullptr) return ::testing::AssertionFailure() << "cannot read the frame";
  const char* update = std::getenv("INKGUARD_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    if (IMG_SavePNG(frame.get(), golden.c_str()) != 0)
      return ::testing::AssertionFailure() << "cannot write " << golden << ": " << IMG_GetError();
    return ::testing::AssertionSuccess() << "golden image updated";
  }
  engine::SurfacePtr loaded(IMG_Load(golden.c_str()));
  if (loaded == nullptr)
    return ::testing::AssertionFailure() << "no golden image " << golden << " (run with INKGUARD_UPDATE_GOLDEN=1)";
  engine::SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), frame->format->format, 0));
  const auto fail = [&](const std::string& why) {
    // Kept after the test, for a look; each mismatch gets its own folder.
    std::string folder = (std::filesystem::temp_directory_path() / "inkguard-golden-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return ::testing::AssertionFailure() << why;
    const std::string actual = folder + "/" + name + ".actual.png";
    IMG_SavePNG(frame.get(), actual.c_str());
    return ::testing::AssertionFailure() << why << "; the frame is in " << actual;
  };
  if (expected->w != frame->w || expected->h != frame->h) return fail("size differs from " + golden);
  long differing = 0;
  for (int y = 0; y < frame->h; ++y) {
    const auto* a = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
    const auto* b = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
    for (int x = 0; x < frame->w * 4; x += 4) {
      for (int c = 0; c < 4; ++c) {
        if (std::abs(a[x + c] - b[x + c]) > channelTolerance) {
          ++differing;
          break;
        }
      }
    }
  }
  const double share = static_cast<double>(differing) / (static_cast<double>(frame->w) * frame->h);
  if (share > differingShare) return fail(std::to_string(differing) + " pixels differ from " + golden);
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
