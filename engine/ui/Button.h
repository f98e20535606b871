#pragma once
// A button: a click (press and release on it, with no drag between) invokes OnClick while the
// button is interactable. OnClick keeps the scene's listeners apart from the run-time ones.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  UiEvent<>& OnClick() { return onClick_; }

  // A click from code (keyboard, tests): the same rule as the pointer's.
  void Press();

  bool TakesClick() const override { return true; }
  void OnPointerClick(const PointerData& data) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace engine::ui
