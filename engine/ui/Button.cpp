/*
 * Invokes the click listeners, but only while the button is usable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
  if (!IsUsable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(const PointerData& /*data*/) { Press(); }

}  // namespace engine::ui
