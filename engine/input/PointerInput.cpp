/*
 * Turns SDL mouse and touch events into pointer events and routes them in arrival order.
 * HandleSdlEvent only queues raw events; Dispatch, called from OnInput, empties the queue and runs
 * the handlers. A press belongs either to the first consumer that accepts it or to component
 * handlers found under the pointer, and its Press record keeps that choice for the moves and the
 * release that follow. The order of presses decides which pointer drives the shared position.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"

namespace engine {
namespace {

// The first live component on the object that has the handler interface.
template <typename HandlerT>
Component* FindHandler(const GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    // The handler interfaces do not derive from Component, so only a dynamic_cast can cross from
    // one to the other. Disabled components are passed over, letting a later one on the same
    // object answer.
    if (c->IsActiveAndEnabled() && dynamic_cast<HandlerT*>(c) != nullptr) return c;
  }
  return nullptr;
}

// Calls a handler of a live component, logging a failure like any other hook.
template <typename HandlerT, typename F>
void Deliver(const Handle<Component>& target, const char* hook, F&& call) {
  Component* c = target.Get();
  // Checked at each delivery, since a target chosen at the press may have been destroyed or
  // disabled before the move or release arrives.
  if (c == nullptr || !c->IsActiveAndEnabled()) return;
  auto* handler = dynamic_cast<HandlerT*>(c);
  if (handler == nullptr) return;
  CallHook(*c, hook, [&] { call(*handler); });
}

}  // namespace

// The destructor unregisters through the same reference, so the engine must outlive this object.
PointerInput::PointerInput(Engine& engine) : engine_(engine) { engine_.AddSubsystem(this); }

PointerInput::~PointerInput() { engine_.RemoveSubsystem(this); }

void PointerInput::SetCamera(Camera* camera) { camera_ = camera; }

const Camera* PointerInput::ActiveCamera() const {
  if (Camera* camera = camera_.Get()) return camera;
  return Camera::Main(engine_);
}

Vec3 PointerInput::WorldPosition() const {
  const Camera* camera = ActiveCamera();
  return camera != nullptr ? camera->ScreenToWorldPoint(position_) : Vec3{};
}

void PointerInput::AddConsumer(PointerEventConsumer* consumer, int priority) {
  if (consumer == nullptr) return;
  // Adding a consumer again changes its priority instead of listing it twice, but also takes away
  // any press it holds.
  RemoveConsumer(consumer);
  consumers_.push_back({consumer, priority});
  // Higher priorities come first; the stable sort keeps equal ones in the order they were added.
  std::stable_sort(consumers_.begin(), consumers_.end(),
                   [](const ConsumerEntry& a, const ConsumerEntry& b) { return a.priority > b.priority; });
}

// Such a press has no component targets either, because RouteDown looks for none once a consumer
// accepts, so its later moves and release reach nobody.
void PointerInput::RemoveConsumer(PointerEventConsumer* consumer) {
  std::erase_if(consumers_, [consumer](const ConsumerEntry& e) { return e.consumer == consumer; });
  // A press it owned ends quietly.
  for (auto& [id, press] : presses_)
    if (press.consumer == consumer) press.consumer = nullptr;
}

void PointerInput::Push(RawPointerEvent event) { queue_.push_back(event); }

std::int64_t PointerInput::FingerIndex(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  // Distinct from the mouse's -1; the caller treats any negative index as an unknown finger.
  if (!allocate) return -2;
  // Finds the lowest free index: with 0 and 2 in use, a new finger gets 1. The break leaves the
  // loop before the increment, keeping the free value.
  std::int64_t index = 0;
  for (bool used = true; used; ++index) {
    used = std::any_of(fingers_.begin(), fingers_.end(), [index](const auto& f) { return f.second == index; });
    if (!used) break;
  }
  fingers_[finger] = index;
  return index;
}

bool PointerInput::HandleSdlEvent(const SDL_Event& event, const RenderDevice& device) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as mouse events marked with this id; accepting them would
      // count one touch twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      Push({event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, PointerEvent::kMouseId,
            device.WindowToReference({static_cast<float>(event.button.x), static_cast<float>(event.button.y)})});
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      Push({PointerPhase::Move, PointerEvent::kMouseId,
            device.WindowToReference({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)})});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch comes normalised over the window.
      int w = device.OutputWidth(), h = device.OutputHeight();
      // Finger positions are fractions, so 0.5 across an 800-wide window becomes 400, the same
      // window coordinates the mouse reports. Without a window the output size is used.
      if (device.Window() != nullptr) SDL_GetWindowSize(device.Window(), &w, &h);
      const Vec2 window{event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)};
      const std::int64_t id = FingerIndex(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // a finger we never saw go down
      const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
      // The index is free as soon as the release is queued. A new finger may reuse it, since the
      // queue keeps the old Up ahead of the new Down.
      if (phase == PointerPhase::Up) fingers_.erase(event.tfinger.fingerId);
      Push({phase, id, device.WindowToReference(window)});
      return true;
    }
    default:
      return false;
  }
}

void PointerInput::OnInput() { Dispatch(); }

void PointerInput::Dispatch() {
  // Handlers may queue more input; it is routed in the same pass, in order.
  while (!queue_.empty()) {
    // Copied and removed before routing, so a handler that calls Dispatch again cannot route the
    // same event twice.
    const RawPointerEvent raw = queue_.front();
    queue_.pop_front();
    Route(raw);
  }
}

// Leaves pointerId at the mouse default; each caller fills in the real id.
PointerEvent PointerInput::MakeEvent(const Press& press, Vec2 position, Vec2 delta) const {
  PointerEvent event;
  event.position = position;
  event.pressPosition = press.pressPosition;
  event.delta = delta;
  const Camera* camera = ActiveCamera();
  event.worldPosition = camera != nullptr ? camera->ScreenToWorldPoint(position) : Vec3{};
  event.dragging = press.dragging;
  return event;
}

void PointerInput::Route(const RawPointerEvent& raw) {
  const bool pressed = presses_.count(raw.pointerId) != 0;
  // The primary pointer is the earliest press still held. With fingers 0 and 1 down only 0 moves
  // the shared position; when 0 lifts, 1 takes over.
  const bool primary = pressOrder_.empty() ? true : pressOrder_.front() == raw.pointerId;
  switch (raw.phase) {
    case PointerPhase::Down:
      if (pressed) return;                            // a second button of the same pointer
      // The dropped finger gets no Press record, so its moves and release reach no handler either.
      if (!multiTouch_ && !presses_.empty()) return;  // only the first finger counts
      if (pressOrder_.empty()) position_ = raw.position;
      RouteDown(raw.pointerId, raw.position);
      break;
    case PointerPhase::Move:
      if (!pressed) {
        if (presses_.empty()) position_ = raw.position;  // hover
        return;
      }
      if (primary) position_ = raw.position;
      RouteMove(raw.pointerId, raw.position);
      break;
    case PointerPhase::Up:
      if (!pressed) return;
      if (primary) position_ = raw.position;
      RouteUp(raw.pointerId, raw.position);
      break;
  }
}

void PointerInput::RouteDown(std::int64_t id, Vec2 position) {
  Press press;
  press.pressPosition = position;
  press.lastPosition = position;
  PointerEvent event = MakeEvent(press, position, {});
  event.pointerId = id;

  // A copy, so a consumer that adds or removes consumers during the call does not invalidate this
  // loop.
  const std::vector<ConsumerEntry> consumers = consumers_;
  for (const ConsumerEntry& entry : consumers) {
    if (entry.consumer->ConsumePointerEvent(PointerPhase::Down, event)) {
      press.consumer = entry.consumer;
      presses_[id] = press;
      pressOrder_.push_back(id);
      return;
    }
  }

  Handle<Component> tapTarget;
  // Without a camera the world position is just the origin, which would pick unrelated objects.
  if (finder_ != nullptr && ActiveCamera() != nullptr) {
    for (GameObject* object : finder_->FindTargets(event.worldPosition.XY())) {
      if (object == nullptr || !object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
      // Each role goes to the first object that can fill it, so the finder's order matters: a prop
      // with only a tap handler, listed before a drawing area with a drag handler, takes the tap
      // and leaves the drag to the area.
      if (!press.pressTarget) press.pressTarget = FindHandler<PointerPressHandler>(*object);
      if (!press.dragTarget) press.dragTarget = FindHandler<PointerDragHandler>(*object);
      if (!tapTarget) tapTarget = FindHandler<PointerTapHandler>(*object);
    }
  }
  // Recorded before any component handler runs, so one that dispatches more input finds this
  // pointer already down.
  presses_[id] = press;
  pressOrder_.push_back(id);
  Deliver<PointerPressHandler>(press.pressTarget, "OnPointerDown",
                               [&](PointerPressHandler& h) { h.OnPointerDown(event); });
  Deliver<PointerTapHandler>(tapTarget, "OnPointerTap", [](PointerTapHandler& h) { h.OnPointerTap(); });
}

void PointerInput::RouteMove(std::int64_t id, Vec2 position) {
  Press& press = presses_[id];
  const Vec2 delta = position - press.lastPosition;
  // Updated even below the drag threshold, so a delta covers one move only: pressed at 0, moved to
  // 4 and then 12 with a threshold of 10, the drag begins with a delta of 8.
  press.lastPosition = position;
  if (press.consumer != nullptr) {
    PointerEvent event = MakeEvent(press, position, delta);
    event.pointerId = id;
    // The answer is ignored: ownership was settled at Down.
    press.consumer->ConsumePointerEvent(PointerPhase::Move, event);
    return;
  }
  if (!press.dragTarget) return;
  // Copied because OnBeginDrag may end the press, leaving the reference dangling.
  const Handle<Component> target = press.dragTarget;
  if (!press.dragging) {
    // Measured straight from the press point, not along the path; once the drag has begun, coming
    // back closer does not stop it.
    if (Distance(position, press.pressPosition) < dragThreshold_) return;
    press.dragging = true;
    PointerEvent begin = MakeEvent(press, position, delta);
    begin.pointerId = id;
    Deliver<PointerDragHandler>(target, "OnBeginDrag", [&](PointerDragHandler& h) { h.OnBeginDrag(begin); });
  }
  // The handler may have ended things (a consumer removed, the press gone); look it up again.
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // The move that starts a drag therefore delivers both OnBeginDrag and OnDrag, with the same
  // position and delta.
  PointerEvent drag = MakeEvent(it->second, position, delta);
  drag.pointerId = id;
  Deliver<PointerDragHandler>(target, "OnDrag", [&](PointerDragHandler& h) { h.OnDrag(drag); });
}

void PointerInput::RouteUp(std::int64_t id, Vec2 position) {
  // Copied and erased before any callback, so handlers see the pointer as released and a new press
  // with the same id can start from within them.
  const Press press = presses_[id];
  presses_.erase(id);
  std::erase(pressOrder_, id);
  PointerEvent event = MakeEvent(press, position, position - press.lastPosition);
  event.pointerId = id;
  if (press.consumer != nullptr) {
    press.consumer->ConsumePointerEvent(PointerPhase::Up, event);
    return;
  }
  Deliver<PointerPressHandler>(press.pressTarget, "OnPointerUp", [&](PointerPressHandler& h) { h.OnPointerUp(event); });
  // A press that never passed the threshold had no OnBeginDrag, so it gets no OnEndDrag.
  if (press.dragging)
    Deliver<PointerDragHandler>(press.dragTarget, "OnEndDrag", [&](PointerDragHandler& h) { h.OnEndDrag(event); });
}

bool PointerInput::ClickNamed(std::string_view objectName, std::string& error) {
  if (!namedClick_) {
    error = "no UI takes clicks by name";
    return false;
  }
  return namedClick_(objectName, error);
}

}  // namespace engine
