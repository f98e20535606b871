#pragma once
// What the UI system tells a widget about the pointer. A widget says which kinds of events it
// takes; the system bubbles each kind from the topmost hit object up its parents to the first
// widget that takes it.

#include "engine/core/Math.h"

namespace engine::ui {

struct PointerData {
  Vec2 screen;        // pixels, origin top-left, y down
  Vec2 canvas;        // canvas units of the hit widget's canvas, y up
  Vec2 pressCanvas;   // where the press began, canvas units
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Takes pointer down and up (the one that got the down gets the up, wherever it happens).
  virtual bool TakesPress() const { return false; }
  // Takes a click: down and up on the same widget without a drag in between.
  virtual bool TakesClick() const { return false; }
  // Takes drags that begin on it or on its children.
  virtual bool TakesDrag() const { return false; }

  virtual void OnPointerDown(const PointerData& /*data*/) {}
  virtual void OnPointerUp(const PointerData& /*data*/) {}
  virtual void OnPointerClick(const PointerData& /*data*/) {}
  virtual void OnBeginDrag(const PointerData& /*data*/) {}
  virtual void OnDrag(const PointerData& /*data*/) {}
  virtual void OnEndDrag(const PointerData& /*data*/) {}
};

}  // namespace engine::ui
