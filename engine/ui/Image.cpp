/*
 * Draws a flat rectangle or a tinted sprite, and nothing once colour and group alpha multiply to
 * zero.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiPainter.h"

namespace engine::ui {

void Image::Draw(UiPainter& painter, float groupAlpha) {
  Color c = GetColor();
  c.a *= groupAlpha;
  if (c.a <= 0.0f) return;
  if (sprite_.empty()) painter.FillRect(ScreenRect(), c);
  else painter.DrawSprite(sprite_, ScreenRect(), c);
}

}  // namespace engine::ui
