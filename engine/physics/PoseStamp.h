#pragma once
// A cheap fingerprint of the transforms on a parent chain: it changes whenever one of them changes
// or the chain itself does, so that the physics world notices moves made by game code without
// recomputing world poses every step.

#include <cstdint>

#include "engine/scene/GameObject.h"

namespace engine::physics_detail {

// From `from` up to, not including, `stopAt` (or the root when stopAt is not an ancestor).
inline std::uint64_t PoseStamp(const GameObject* from, const GameObject* stopAt) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t h = 1469598103934665603ull;
  for (const GameObject* o = from; o != nullptr && o != stopAt; o = o->Parent()) {
    h = (h ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o))) * kPrime;
    h = (h ^ o->GetTransform().Version()) * kPrime;
  }
  return h;
}

// The object, or an ancestor, is going away at the end of the frame, or is inactive.
inline bool ObjectGone(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent())
    if (o->IsDestroyRequested()) return true;
  return !object.ActiveInHierarchy();
}

}  // namespace engine::physics_detail
