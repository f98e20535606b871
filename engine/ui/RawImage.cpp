#include "engine/ui/RawImage.h"

#include "engine/ui/UiPainter.h"

namespace engine::ui {

void RawImage::SetNativeSize() {
  RectTransform* rt = Rect();
  if (rt == nullptr || texture_ == nullptr) return;
  rt->SetRectSize({static_cast<float>(texture_->w), static_cast<float>(texture_->h)});
}

void RawImage::Draw(UiPainter& painter, float groupAlpha) {
  if (texture_ == nullptr) return;
  Color c = GetColor();
  c.a *= groupAlpha;
  if (c.a <= 0.0f) return;
  painter.DrawSurface(texture_.get(), ScreenRect(), c);
}

}  // namespace engine::ui
