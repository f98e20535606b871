#pragma once
// A scroll area: the player drags its content inside the viewport (its own rectangle unless one
// is set), which clips it: rows outside the viewport are neither drawn nor reached by the pointer. After a drag the content keeps moving with its velocity while inertia is on, slowing by
// the deceleration rate (the part of the velocity left after one second); with inertia off a
// content that is not dragged stops. Elastic movement lets the content go past the edges while
// dragged and springs it back; unrestricted movement has no edges. Runs in real time, in the
// LateUpdate hook.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  // The viewport set, else the scroll area's own rectangle (null without one). What lies under it
  // is drawn and reached by the pointer only inside it.
  RectTransform* Viewport() const;
  bool Horizontal() const { return horizontal_; }
  bool Vertical() const { return vertical_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType Movement() const { return movement_; }
  void SetMovementType(MovementType type) { movement_ = type; }
  // Seconds the elastic spring takes to bring the content back.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float DecelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float rate) { deceleration_ = rate; }

  // Content velocity in the content's parent units per second.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  bool IsDragging() const { return dragging_; }
  // The player's drag of the content began or ended (canvas position of the pointer).
  UiEvent<Vec2>& OnDragStarted() { return onDragStarted_; }
  UiEvent<Vec2>& OnDragEnded() { return onDragEnded_; }

  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const PointerData& data) override;
  void OnDrag(const PointerData& data) override;
  void OnEndDrag(const PointerData& data) override;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  // The offset (content parent units) that brings the content back inside the viewport after a move by delta.
  Vec2 BoundsOffset(Vec2 delta) const;
  Vec2 CanvasToContentUnits(Vec2 canvasDelta) const;
  Vec2 Mask(Vec2 v) const { return {horizontal_ ? v.x : 0.0f, vertical_ ? v.y : 0.0f}; }

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;

  UiEvent<Vec2> onDragStarted_;
  UiEvent<Vec2> onDragEnded_;
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 dragStartPointer_{};
  Vec2 dragStartContent_{};
  Vec2 previousPosition_{};
  bool hasPrevious_ = false;
};

}  // namespace engine::ui
