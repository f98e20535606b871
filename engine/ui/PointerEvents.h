#pragma once
// Pointer down and up on any widget: put it on the widget's object (or a parent) and listen.
// It takes the press itself, so a button beneath it on the same object does not get clicks.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class PointerEvents : public Component, public PointerHandler {
 public:
  // Canvas position of the pointer.
  UiEvent<Vec2>& OnDown() { return onDown_; }
  UiEvent<Vec2>& OnUp() { return onUp_; }

  bool TakesPress() const override { return true; }
  void OnPointerDown(const PointerData& data) override { onDown_.Invoke(data.canvas); }
  void OnPointerUp(const PointerData& data) override { onUp_.Invoke(data.canvas); }

 private:
  UiEvent<Vec2> onDown_;
  UiEvent<Vec2> onUp_;
};

}  // namespace engine::ui
