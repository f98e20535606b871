/*
 * Passes the label's text, style and kept layout to the painter, skipping empty or fully faded
 * labels.
 */
#include "engine/ui/TextLabel.h"

#include "engine/ui/UiPainter.h"

namespace engine::ui {

void TextLabel::Draw(UiPainter& painter, float groupAlpha) {
  if (text_.empty() || GetColor().a * groupAlpha <= 0.0f) return;
  painter.DrawText(text_, Style(), ScreenRect(), ScreenScale(), groupAlpha, &layout_);
}

}  // namespace engine::ui
