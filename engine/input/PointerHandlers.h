#pragma once
// Pointer hooks of world objects. A component takes part by also deriving from one of these; the
// input layer finds it with dynamic_cast on the objects under the pointer, so Component itself stays
// free of input.
//
//   class LineCreator : public engine::Component, public engine::PointerDragHandler { ... };
//
// - Press: OnPointerDown goes to the frontmost object under the pointer that has a press handler;
//   OnPointerUp goes to that same handler when the press ends, wherever the pointer is then.
// - Drag: the frontmost object under the pointer at the press that has a drag handler owns the
//   press; once the pointer has moved past the drag threshold it gets OnBeginDrag, then OnDrag for
//   each move and OnEndDrag when the press ends, even when the pointer has left it.
// - Tap: OnPointerTap goes, at the press, to the frontmost object under the pointer that has a tap
//   handler.
// The three are routed independently: one press may drag the drawing area and tap a prop.

#include "engine/input/PointerEvent.h"

namespace engine {

class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
};

class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

class PointerTapHandler {
 public:
  virtual ~PointerTapHandler() = default;
  virtual void OnPointerTap() = 0;
};

}  // namespace engine
