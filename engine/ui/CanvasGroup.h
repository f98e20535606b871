#pragma once
// Transparency and input of a UI subtree, as a panel or a message fades in and out:
// - alpha multiplies down the hierarchy when drawing; it does not change input, so a panel that is
//   fading still takes, and blocks, pointer input;
// - interactable off makes every widget below stop reacting (they still block the pointer);
// - blocks-input off lets the pointer through the subtree's graphics to whatever lies beneath, so
//   a hidden message with it off stands in nobody's way.
// Each flag holds for the whole subtree: one group above with it off is enough. A disabled group
// does nothing.

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
