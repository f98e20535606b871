#pragma once
// The size the window opens at: the reference's portrait shape, as large as the reference at most,
// and small enough to fit the display's usable area (the screen less its panels) with room for the
// window's title bar and frame.

#include <SDL2/SDL.h>

namespace app {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// Pure: the size for a usable area of usableWidth x usableHeight screen points.
WindowSize FitPortraitWindow(int usableWidth, int usableHeight, int referenceWidth, int referenceHeight);

// The size for the first display's usable area; the reference size when SDL cannot tell (logged).
// Needs SDL's video subsystem started.
WindowSize FitPortraitWindowToDisplay(int referenceWidth, int referenceHeight);

}  // namespace app
