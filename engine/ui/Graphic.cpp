/*
 * Maps the widget's rectangle and scale from canvas units, y up, to screen pixels, y down.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

ui::Rect Graphic::ScreenRect() const {
  RectTransform* rt = Rect();
  if (rt == nullptr) return {};
  const ui::Rect r = rt->CanvasRect();
  Canvas* canvas = rt->RootCanvas();
  if (canvas == nullptr) return r;
  const float s = canvas->ScaleFactor();
  const Vec2 screen = canvas->ScreenSize();
  // The top edge gives y: with scale 2, screen height 1000, y 100 and height 50 it is 1000 - 300 =
  // 700.
  return ui::Rect{r.x * s, screen.y - (r.y + r.height) * s, r.width * s, r.height * s};
}

float Graphic::ScreenScale() const {
  RectTransform* rt = Rect();
  if (rt == nullptr) return 1.0f;
  Canvas* canvas = rt->RootCanvas();
  return rt->CanvasScale().x * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
}

}  // namespace engine::ui
