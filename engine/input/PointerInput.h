#pragma once
// Pointer input: the mouse and touch through SDL, and scripted input, as one pointer stream in
// reference pixels. Raw events are queued as they arrive and routed in the engine's input phase at
// the start of the frame: first to the consumers (UI first), then to the world objects under the
// pointer (see PointerHandlers.h).
//
// With multi-touch off (the default) only the first finger counts: other fingers are ignored until
// it lifts. With it on, each finger is a pointer of its own. The mouse is pointer kMouseId; SDL's
// mouse events synthesised from touch are dropped so that a finger is not seen twice.

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerTargetFinder.h"
#include "engine/scene/Handle.h"

namespace engine {

class Camera;
class Component;
class RenderDevice;

struct RawPointerEvent {
  PointerPhase phase = PointerPhase::Move;
  std::int64_t pointerId = PointerEvent::kMouseId;
  Vec2 position;  // reference pixels
};

class PointerInput : public EngineSubsystem {
 public:
  // Answers whether a UI button of that object name was found and clicked; `error` says why not.
  using NamedClickHandler = std::function<bool(std::string_view objectName, std::string& error)>;

  explicit PointerInput(Engine& engine);
  ~PointerInput() override;
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // --- Sources ---
  void Push(RawPointerEvent event);
  void PushDown(Vec2 position, std::int64_t pointerId = PointerEvent::kMouseId) {
    Push({PointerPhase::Down, pointerId, position});
  }
  void PushMove(Vec2 position, std::int64_t pointerId = PointerEvent::kMouseId) {
    Push({PointerPhase::Move, pointerId, position});
  }
  void PushUp(Vec2 position, std::int64_t pointerId = PointerEvent::kMouseId) {
    Push({PointerPhase::Up, pointerId, position});
  }
  // Mouse buttons and motion, touch fingers; other events are ignored. The device maps window
  // coordinates to reference pixels. Answers whether the event was a pointer event.
  bool HandleSdlEvent(const SDL_Event& event, const RenderDevice& device);

  // --- Routing ---
  void SetTargetFinder(PointerTargetFinder* finder) { finder_ = finder; }
  PointerTargetFinder* TargetFinder() const { return finder_; }
  // Both owned by the caller; remove a consumer before it dies.
  void AddConsumer(PointerEventConsumer* consumer, int priority);
  void RemoveConsumer(PointerEventConsumer* consumer);
  // The camera that maps the pointer into the world; none set means Camera::Main().
  void SetCamera(Camera* camera);
  const Camera* ActiveCamera() const;
  // How far (reference pixels) a press must move before its drag begins.
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
  float DragThreshold() const { return dragThreshold_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  bool MultiTouchEnabled() const { return multiTouch_; }

  // --- State ---
  // Where the primary pointer is (the first one pressed, else the last one seen), reference pixels.
  Vec2 Position() const { return position_; }
  // Position() in the world through the active camera (the origin with none).
  Vec3 WorldPosition() const;
  bool IsPressed() const { return !presses_.empty(); }

  // --- Named clicks (scripted input) ---
  // The UI registers how to click a button by its object name.
  void SetNamedClickHandler(NamedClickHandler handler) { namedClick_ = std::move(handler); }
  bool ClickNamed(std::string_view objectName, std::string& error);

  void OnInput() override;
  // Routes what is queued now (OnInput does it every frame).
  void Dispatch();

 private:
  struct Press {
    Vec2 pressPosition;
    Vec2 lastPosition;
    PointerEventConsumer* consumer = nullptr;
    Handle<Component> pressTarget;
    Handle<Component> dragTarget;
    bool dragging = false;
  };
  struct ConsumerEntry {
    PointerEventConsumer* consumer;
    int priority;
  };

  void Route(const RawPointerEvent& raw);
  void RouteDown(std::int64_t id, Vec2 position);
  void RouteMove(std::int64_t id, Vec2 position);
  void RouteUp(std::int64_t id, Vec2 position);
  PointerEvent MakeEvent(const Press& press, Vec2 position, Vec2 delta) const;
  std::int64_t FingerIndex(SDL_FingerID finger, bool allocate);

  Engine& engine_;
  PointerTargetFinder* finder_ = nullptr;
  std::vector<ConsumerEntry> consumers_;
  Handle<Camera> camera_;
  float dragThreshold_ = 10.0f;
  bool multiTouch_ = false;
  Vec2 position_;
  std::deque<RawPointerEvent> queue_;
  std::map<std::int64_t, Press> presses_;
  std::vector<std::int64_t> pressOrder_;
  std::map<SDL_FingerID, std::int64_t> fingers_;
  NamedClickHandler namedClick_;
};

}  // namespace engine
