/*
 * Computes one scale from the usable area, never above 1, and derives the height from it and then
 * the width from the height, so the shape holds to within rounding. The display variant only
 * supplies SDL's measurements.
 */
#include "app/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace app {
namespace {

// What a title bar and frame usually take, as a share of the usable area.
constexpr double kUsableHeightShare = 0.92;
constexpr double kUsableWidthShare = 0.96;
constexpr int kSmallestHeight = 240;

}  // namespace

WindowSize FitPortraitWindow(int usableWidth, int usableHeight, int referenceWidth, int referenceHeight) {
  if (referenceWidth <= 0 || referenceHeight <= 0) return {referenceWidth, referenceHeight};
  if (usableWidth <= 0 || usableHeight <= 0) return {referenceWidth, referenceHeight};
  // For a 540x960 reference in 1920x1040, height decides: 1040 * 0.92 / 960 is about 0.997, giving
  // 956 high and 538 wide.
  const double scale = std::min({1.0, usableHeight * kUsableHeightShare / referenceHeight,
                                 usableWidth * kUsableWidthShare / referenceWidth});
  int height = static_cast<int>(std::floor(referenceHeight * scale));
  // The minimum outranks the fit: a usable height of 200 gives 184, raised to 240. A reference
  // shorter than 240 is its own minimum.
  height = std::max(height, std::min(kSmallestHeight, referenceHeight));
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * referenceWidth / referenceHeight)));
  return {width, height};
}

WindowSize FitPortraitWindowToDisplay(int referenceWidth, int referenceHeight) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    engine::Log::Warning(std::string("Window: the display's usable area is unknown (") + SDL_GetError() +
                         "); opening at the reference size");
    return {referenceWidth, referenceHeight};
  }
  return FitPortraitWindow(usable.w, usable.h, referenceWidth, referenceHeight);
}

}  // namespace app
