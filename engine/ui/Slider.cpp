/*
 * Keeps a value inside a range and moves the fill and handle by their anchors. Code, presses and
 * drags all end in SetValue, the one place that clamps, stores and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::SetValue(float value) {
  // NaN would pass std::clamp untouched and stay in the slider for good.
  const float clamped = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
  // No event without a change, but the visuals still need refreshing: a value of 0.5 moves from
  // the middle to a quarter when the range grows from 0..1 to 0..2.
  if (clamped == value_) {
    UpdateVisuals();
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  onValueChanged_.Invoke(value_);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (RectTransform* fill = fill_.Get()) fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
  if (RectTransform* handle = handle_.Get())
    handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
  auto* rt = Owner().GetComponent<RectTransform>();
  if (rt == nullptr) return;
  const Rect r = rt->CanvasRect();
  if (r.width <= 0.0f) return;
  SetNormalizedValue((canvasPoint.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerData& data) {
  if (IsUsable()) SetFromPointer(data.canvas);
}

void Slider::OnDrag(const PointerData& data) {
  if (IsUsable()) SetFromPointer(data.canvas);
}

}  // namespace engine::ui
