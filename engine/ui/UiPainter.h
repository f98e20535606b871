#pragma once
// What widgets draw with: rectangles in screen pixels (origin top-left, y down). The UI system
// hands them a painter over the render device (DeviceUiPainter, on whichever path the device
// draws); tests may hand them a recording one.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Picture;
}

namespace engine::text {
struct TextStyle;
struct LayoutCache;
}  // namespace engine::text

namespace engine::ui {

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  // Later drawing is cut to this rectangle (a scroll area's viewport); none draws uncut.
  virtual void SetClip(const std::optional<Rect>& screenRect) = 0;
  virtual void FillRect(const Rect& screenRect, Color color) = 0;
  // A sprite by its content path ("sprites/Lap.svg"), stretched over the rectangle and tinted.
  virtual void DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) = 0;
  // A picture made at run time (a raw image's), stretched over the rectangle and tinted. The
  // painter may keep an upload of it for as long as its version stays the same.
  virtual void DrawPicture(const Picture& picture, const Rect& screenRect, Color tint) = 0;
  // Rich text laid out inside the rectangle; scale is screen pixels per canvas unit. The label's
  // layout cache (may be null) keeps the layout between frames.
  virtual void DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect, float scale,
                        float alpha, text::LayoutCache* cache) = 0;
};

}  // namespace engine::ui
