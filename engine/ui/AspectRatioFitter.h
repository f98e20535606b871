#pragma once
// Keeps a rectangle at a width-to-height ratio. While the component is disabled it leaves the
// rectangle alone; the UI system applies it before each layout use (drawing, hit-testing).

#include "engine/scene/Component.h"

namespace engine::ui {

class AspectRatioFitter : public Component {
 public:
  enum class Mode { WidthControlsHeight, HeightControlsWidth, FitInParent };

  float AspectRatio() const { return ratio_; }
  void SetAspectRatio(float widthOverHeight);
  Mode GetMode() const { return mode_; }
  void SetMode(Mode mode);

  void OnEnable() override { Apply(); }
  // Resizes the rectangle now, when enabled.
  void Apply();

 private:
  float ratio_ = 1.0f;
  Mode mode_ = Mode::FitInParent;
};

}  // namespace engine::ui
