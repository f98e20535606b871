/*
 * Derives one scale factor from the screen and reference sizes, on which the canvas size and both
 * point conversions rest; the factor is worked out anew on each call, so a changed screen size
 * takes effect at once.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Vec2 Canvas::ScreenSize() const {
  if (ui_ == nullptr) ui_ = GetEngine().FindSubsystem<UiSystem>();
  if (ui_ != nullptr) return ui_->ScreenSize();
  return referenceResolution_;
}

float Canvas::ScaleFactor() const {
  const Vec2 screen = ScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
    return 1.0f;
  // Blend in log space so that doubling one side and halving the other balance out.
  const float logW = std::log2(screen.x / referenceResolution_.x);
  const float logH = std::log2(screen.y / referenceResolution_.y);
  // With a reference of 1080 by 1920 and a screen of 2160 by 1920 the logs are 1 and 0, so match 0
  // gives 2, match 1 gives 1 and match 0.5 about 1.41.
  return std::exp2(logW + (logH - logW) * match_);
}

Vec2 Canvas::CanvasSize() const {
  const Vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  return {screen.x / scale, screen.y / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
  const float scale = ScaleFactor();
  const Vec2 screen = ScreenSize();
  return {p.x / scale, (screen.y - p.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  const float scale = ScaleFactor();
  const Vec2 screen = ScreenSize();
  return {p.x * scale, screen.y - p.y * scale};
}

}  // namespace engine::ui
