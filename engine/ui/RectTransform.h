#pragma once
// Rectangle layout of a UI object inside its parent's rectangle: anchors (fractions of the parent
// rectangle), pivot (fraction of its own), anchored position (pivot offset from the anchor point)
// and size delta (size beyond the span of the anchors). Canvas units, y up, origin bottom-left.
// The object's Transform supplies the scale, applied about the pivot to it and its children.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  // Anchors spread over the whole parent with no margin.
  void Stretch() { SetAnchors({0, 0}, {1, 1}); sizeDelta_ = {}; anchoredPosition_ = {}; }

  // The rectangle's size in its own units (anchor span times parent size, plus size delta).
  Vec2 RectSize() const;
  // Sets the size delta so that the rectangle gets this size.
  void SetRectSize(Vec2 size);
  // The rectangle in its own units, relative to its pivot.
  Rect LocalRect() const;
  // The rectangle in canvas units, scales of the chain applied.
  Rect CanvasRect() const;
  // Scale from this object's units to canvas units.
  Vec2 CanvasScale() const;

  // Moves the object under another one. With keepPlace its rectangle stays where it is on the
  // screen, at the same size and scale: the anchored position and size delta are worked out anew
  // for the new parent (anchors and pivot stay). False, logged, when the move is refused.
  bool SetParent(GameObject* parent, bool keepPlace = true);

  // The nearest RectTransform above this one; null at the canvas root.
  RectTransform* ParentRect() const;
  Canvas* RootCanvas() const;

 private:
  struct Frame {
    Vec2 origin;  // the pivot, in canvas units
    Vec2 scale;   // own units to canvas units
    Rect local;   // own rectangle relative to the pivot
  };
  Frame ComputeFrame() const;
  // The frame of the rectangle that this one is laid out in (its parent's, or the canvas's).
  Frame ParentFrame() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
