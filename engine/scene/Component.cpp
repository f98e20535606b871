/*
 * Turns changes of the enabled flag and the owner's active state into Awake, OnEnable and
 * OnDisable calls, and queues Start with the engine.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"

namespace engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

Engine& Component::GetEngine() const { return owner_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  if (destroyed_ || owner_ == nullptr) return;
  if (owner_->ActiveInHierarchy() && !awoken_) {
    // Set before the hook, so a nested refresh from inside Awake can't run it twice.
    awoken_ = true;
    CallHook(*this, "Awake", [this] { Awake(); });
  }
  // Computed after Awake, which may itself disable the component; OnEnable is then skipped.
  const bool shouldBeLive = enabled_ && owner_->ActiveInHierarchy() && !destroyed_;
  if (shouldBeLive == live_) return;
  live_ = shouldBeLive;
  if (live_) {
    CallHook(*this, "OnEnable", [this] { OnEnable(); });
    if (!started_) GetEngine().QueueStart(this);
  } else {
    CallHook(*this, "OnDisable", [this] { OnDisable(); });
  }
}

}  // namespace engine
