/*
 * Scrolls a content rectangle inside a viewport by rewriting its anchored position. During a drag
 * OnDrag places the content relative to where the drag began, and LateUpdate measures the velocity
 * that results. After release LateUpdate uses up that velocity as inertia or springs the content
 * back from beyond an edge. Both lean on BoundsOffset, the shift that would bring the content back
 * within its limits. Positions and velocities are in units of the content's parent, while pointer
 * data comes in canvas units.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {
namespace {

// A spring toward zero offset that settles in about smoothTime seconds (critically damped).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates e^-x. For x from 0 up the divisor is at least 1, so the factor stays between 0
  // and 1 and a long frame cannot make the spring blow up; x = 2 gives about 0.147.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has reached or crossed the target from the side it started on: the output
  // is pinned there and the velocity becomes 0.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

// How far past an edge the content follows the pointer: less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Keeps the sign and levels off toward the view size: 100 past the edge of a 550 view gives (1 -
  // 1 / 1.1) * 550 = 50.
  return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* view = viewport_.Get()) return view;
  return Owner().GetComponent<RectTransform>();
}

Vec2 ScrollRect::CanvasToContentUnits(Vec2 canvasDelta) const {
  RectTransform* content = content_.Get();
  RectTransform* parent = content != nullptr ? content->ParentRect() : nullptr;
  const Vec2 s = parent != nullptr ? parent->CanvasScale() : Vec2{1.0f, 1.0f};
  return {s.x != 0.0f ? canvasDelta.x / s.x : 0.0f, s.y != 0.0f ? canvasDelta.y / s.y : 0.0f};
}

Vec2 ScrollRect::BoundsOffset(Vec2 delta) const {
  if (movement_ == MovementType::Unrestricted) return {};
  RectTransform* content = content_.Get();
  if (content == nullptr) return {};
  RectTransform* view = Viewport();
  if (view == nullptr) return {};
  const Rect v = view->CanvasRect();
  Rect c = content->CanvasRect();
  RectTransform* parent = content->ParentRect();
  const Vec2 s = parent != nullptr ? parent->CanvasScale() : Vec2{1.0f, 1.0f};
  // The delta comes in the parent's units but the rectangles are compared in canvas units, so it
  // is scaled here and the result is converted back at the end.
  c.x += delta.x * s.x;
  c.y += delta.y * s.y;
  Vec2 offset{};
  auto axis = [](float cMin, float cSize, float vMin, float vSize, bool alignMax) {
    // Content smaller than the view is held to one edge: the left one horizontally, the top one
    // vertically, since y points up.
    if (cSize < vSize) return alignMax ? (vMin + vSize) - (cMin + cSize) : vMin - cMin;
    // In a view from 0 to 100, content 200 long starting at 20 gets -20; starting at -150 it ends
    // at 50 and gets 50.
    if (cMin > vMin) return vMin - cMin;
    if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
    return 0.0f;
  };
  if (horizontal_) offset.x = axis(c.x, c.width, v.x, v.width, false);
  if (vertical_) offset.y = axis(c.y, c.height, v.y, v.height, true);
  return CanvasToContentUnits(offset);
}

void ScrollRect::OnBeginDrag(const PointerData& data) {
  RectTransform* content = content_.Get();
  if (content == nullptr || !IsActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
  dragStartPointer_ = data.canvas;
  dragStartContent_ = content->AnchoredPosition();
  onDragStarted_.Invoke(data.canvas);
}

void ScrollRect::OnDrag(const PointerData& data) {
  RectTransform* content = content_.Get();
  if (!dragging_ || content == nullptr) return;
  // Measured from the start of the drag, not from the last event, so the edge corrections below do
  // not add up from one event to the next.
  const Vec2 delta = Mask(CanvasToContentUnits(data.canvas - dragStartPointer_));
  Vec2 position = dragStartContent_ + delta;
  const Vec2 current = content->AnchoredPosition();
  const Vec2 offset = BoundsOffset(position - current);
  position = position + offset;
  if (movement_ == MovementType::Elastic) {
    RectTransform* view = Viewport();
    const Vec2 viewSize = view != nullptr ? view->RectSize() : Vec2{};
    // The position has just been moved back to the edge, and the offset points inward, so
    // subtracting lets the content out again by the damped distance.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerData& data) {
  if (!dragging_) return;
  dragging_ = false;
  onDragEnded_.Invoke(data.canvas);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Makes the first LateUpdate after enabling skip the velocity measurement, which would otherwise
  // compare against an old position.
  hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (content == nullptr) return;
  const float dt = static_cast<float>(GetEngine().GetTime().UnscaledDeltaTime());
  // The velocity below is divided by dt, so a frame without elapsed time is skipped.
  if (dt <= 0.0f) return;
  Vec2 position = content->AnchoredPosition();
  if (!dragging_) {
    const Vec2 offset = BoundsOffset({});
    Vec2 v = velocity_;
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? position.x : position.y;
      float& vel = axis == 0 ? v.x : v.y;
      const float off = axis == 0 ? offset.x : offset.y;
      if (movement_ == MovementType::Elastic && off != 0.0f) {
        // The edge lies at p + off; beyond it the spring takes the place of inertia on this axis.
        p = SmoothDamp(p, p + off, vel, elasticity_, dt);
        if (std::fabs(vel) < 1.0f) vel = 0.0f;
        moved = true;
      } else if (inertia_) {
        // deceleration_ is the share of velocity left after one second, whatever the frame rate:
        // 0.25 leaves half after 0.5 s.
        vel *= std::pow(deceleration_, dt);
        if (std::fabs(vel) < 1.0f) vel = 0.0f;
        p += vel * dt;
        moved = moved || vel != 0.0f;
      } else {
        vel = 0.0f;
      }
    }
    velocity_ = Mask(v);
    // BoundsOffset starts from where the content is now, so it is given the step and not the new
    // position.
    if (movement_ == MovementType::Clamped) position = position + BoundsOffset(position - content->AnchoredPosition());
    if (moved || movement_ == MovementType::Clamped) content->SetAnchoredPosition(position);
  } else if (hasPrevious_) {
    // While dragged, the velocity follows the content's own movement, smoothed over a few frames.
    const Vec2 newVelocity = (position - previousPosition_) / dt;
    // A 0.02 s frame moves the velocity a fifth of the way to the new value; from 0.1 s on it
    // takes it whole.
    const float k = std::min(1.0f, dt * 10.0f);
    velocity_ = Mask(velocity_ + (newVelocity - velocity_) * k);
  }
  previousPosition_ = content->AnchoredPosition();
  hasPrevious_ = true;
}

}  // namespace engine::ui
