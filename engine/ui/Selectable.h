#pragma once
// Base of the widgets the player works: an interactable flag. A widget that is not interactable
// (itself, or through a canvas group above it) still lies where it is and blocks the pointer, it
// just does not react.

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Selectable : public Component, public PointerHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Interactable, with no canvas group above turning interaction off, enabled and on an active
  // object.
  bool IsUsable() const;

 private:
  bool interactable_ = true;
};

}  // namespace engine::ui
