#pragma once
// Base of every visible widget: a colour and whether it takes pointer input (is a raycast
// target). Drawn in hierarchy order, so later siblings and children lie on top.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class UiPainter;

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The RectTransform on the same object; null when there is none.
  RectTransform* Rect() const { return Owner().GetComponent<RectTransform>(); }

  // groupAlpha: the product of the canvas groups above.
  virtual void Draw(UiPainter& painter, float groupAlpha) = 0;

 protected:
  // The own rectangle in screen pixels.
  ui::Rect ScreenRect() const;
  // Screen pixels per own unit (horizontal).
  float ScreenScale() const;

 private:
  Color color_{};
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
