/*
 * Hands a live picture, tinted by colour and group alpha, to the painter, and can fit the
 * rectangle to it.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiPainter.h"

namespace engine::ui {

void RawImage::SetNativeSize() {
  RectTransform* rt = Rect();
  // Without a live picture the width is 0 and the rectangle keeps its size.
  if (rt == nullptr || TextureWidth() <= 0) return;
  rt->SetRectSize({static_cast<float>(TextureWidth()), static_cast<float>(TextureHeight())});
}

void RawImage::Draw(UiPainter& painter, float groupAlpha) {
  if (texture_ == nullptr || texture_->IsDestroyed()) return;
  Color c = GetColor();
  c.a *= groupAlpha;
  if (c.a <= 0.0f) return;
  painter.DrawPicture(*texture_, ScreenRect(), c);
}

}  // namespace engine::ui
