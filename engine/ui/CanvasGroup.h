#pragma once
// Transparency of a UI subtree. Alpha multiplies down the hierarchy when drawing; it does not
// change input, so a panel that is fading still takes, and blocks, pointer input.

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine::ui
