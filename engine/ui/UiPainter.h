#pragma once
// What widgets draw with: rectangles in screen pixels (origin top-left, y down). The UI system
// hands them a painter over the render device; tests may hand them a recording one.

#include <string>
#include <string_view>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::text {
struct TextStyle;
}

namespace engine::ui {

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual void FillRect(const Rect& screenRect, Color color) = 0;
  // A sprite by its content path ("sprites/Lap.svg"), stretched over the rectangle and tinted.
  virtual void DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) = 0;
  // Pixels held in memory (a raw image's), stretched over the rectangle and tinted.
  virtual void DrawSurface(SDL_Surface* surface, const Rect& screenRect, Color tint) = 0;
  // Rich text laid out inside the rectangle; scale is screen pixels per canvas unit.
  virtual void DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect, float scale,
                        float alpha) = 0;
};

}  // namespace engine::ui
