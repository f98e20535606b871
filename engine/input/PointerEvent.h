#pragma once
// One pointer (the mouse, or a finger) as the handlers see it. Positions are screen positions in
// reference pixels (origin top left, y down); the world position goes through the main camera.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  static constexpr std::int64_t kMouseId = -1;

  std::int64_t pointerId = kMouseId;  // the mouse, or a finger's index in touch order from 0
  Vec2 position;                      // now
  Vec2 pressPosition;                 // where it went down
  Vec2 delta;                         // since this pointer's previous event
  Vec3 worldPosition;                 // `position` in the world (z 0); the origin with no camera
  bool dragging = false;              // a drag has begun for this press
};

}  // namespace engine
