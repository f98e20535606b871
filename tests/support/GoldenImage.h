/*
 * Turns a rendered frame into a test result: the pixels are read back, then either saved as the
 * new reference or compared with the stored one. An unreadable frame, a missing image, another
 * size and differing pixels each fail with their own message. No tolerance is applied, so one
 * channel off by 1 in one pixel is a mismatch.
 */
#pragma once
// Compares a rendered frame with a stored PNG under tests/data/golden/, byte for byte.
// INKGUARD_UPDATE_GOLDEN=1 rewrites the stored image instead. On a mismatch the actual frame is
// written to the working directory (the build's test folder) as NAME.actual.png for inspection.

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/render/RenderDevice.h"

namespace testsupport {

inline ::testing::AssertionResult MatchesGolden(const engine::RenderDevice& device, const std::string& name) {
  const std::filesystem::path golden = std::filesystem::path(INKGUARD_TEST_DATA_DIR) / "golden" / (name + ".png");
  engine::SurfacePtr actual = device.ReadPixels();
  if (!actual) return ::testing::AssertionFailure() << "cannot read the frame";
  // Handled before the stored image is loaded, so that a golden image that does not exist yet can
  // be created. Only the exact value 1 counts.
  const char* update = std::getenv("INKGUARD_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    if (IMG_SavePNG(actual.get(), golden.string().c_str()) != 0)
      return ::testing::AssertionFailure() << "cannot write " << golden << ": " << IMG_GetError();
    return ::testing::AssertionSuccess() << "updated " << golden;
  }
  const std::filesystem::path actualPath = std::filesystem::current_path() / (name + ".actual.png");
  const auto fail = [&](const std::string& why) {
    IMG_SavePNG(actual.get(), actualPath.string().c_str());
    return ::testing::AssertionFailure() << why << "; the actual frame is in " << actualPath
                                         << " (INKGUARD_UPDATE_GOLDEN=1 rewrites the golden image)";
  };
  engine::SurfacePtr loaded(IMG_Load(golden.string().c_str()));
  if (!loaded) return fail("cannot load " + golden.string());
  // A PNG may load in another pixel format; the loop below reads both surfaces as four bytes per
  // pixel in the same channel order.
  engine::SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!expected) return fail("cannot convert " + golden.string());
  // Must precede the loop, which uses the frame's width and height to index both surfaces.
  if (expected->w != actual->w || expected->h != actual->h)
    return fail("size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + " against " +
                std::to_string(expected->w) + "x" + std::to_string(expected->h));
  int differing = 0;
  for (int y = 0; y < actual->h; ++y) {
    // Rows are found by each surface's own pitch, since SDL may pad them beyond w * 4 bytes.
    const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
    const auto* e = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
    for (int x = 0; x < actual->w; ++x)
      if (std::memcmp(a + x * 4, e + x * 4, 4) != 0) ++differing;
  }
  if (differing != 0) return fail(std::to_string(differing) + " pixels differ from " + golden.string());
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
