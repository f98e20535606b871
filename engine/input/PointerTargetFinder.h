#pragma once
// What lies under a world point, for pointer routing. The physics layer answers with the objects of
// the colliders under the point; tests plug in a fake.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class GameObject;

class PointerTargetFinder {
 public:
  virtual ~PointerTargetFinder() = default;
  // The objects under the point, frontmost first; each object once.
  virtual std::vector<GameObject*> FindTargets(Vec2 worldPoint) = 0;
};

// A pointer event consumer sees every pointer event before the world does (the UI, over the
// world). Consumers are asked in priority order, highest first; the one that takes a Down owns that
// press: its Moves and its Up go to it alone and the world never sees the press.
class PointerEventConsumer {
 public:
  virtual ~PointerEventConsumer() = default;
  // Answer true to take the event. Move and Up reach only the consumer that took the press.
  virtual bool ConsumePointerEvent(PointerPhase phase, const PointerEvent& event) = 0;
};

}  // namespace engine
