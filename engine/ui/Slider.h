#pragma once
// A horizontal slider from left (min) to right (max). The value is kept inside [min, max] (NaN
// counts as min); every
// change of it, from code or from a press or drag, raises OnValueChanged with the new value.
// The fill's right edge and the handle follow the value.

#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Slider : public Selectable {
 public:
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  float Value() const { return value_; }
  void SetValue(float value);
  // Position of the value in the range, 0 to 1.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  void SetFillRect(RectTransform* fill) { fill_ = fill; UpdateVisuals(); }
  void SetHandleRect(RectTransform* handle) { handle_ = handle; UpdateVisuals(); }

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerData& data) override;
  void OnDrag(const PointerData& data) override;

 private:
  void SetFromPointer(Vec2 canvasPoint);
  void UpdateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui
