#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below; see
// docs/architecture.md for the order within a frame.

#include <string>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not yet destroyed.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Type name used by templates and in error messages; set by the registry or the creator.
  const std::string& TypeName() const { return typeName_; }

  // Hooks. Awake runs once, when the object is first active in the hierarchy; Start runs once,
  // before the first frame in which the component is active and enabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Contacts of the colliders on this object (or on the bodies it carries), delivered by the
  // physics world after each fixed step: enter once, stay on every later step while touching, exit
  // once. The trigger hooks serve pairs where either collider is a trigger.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerStay2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerExit2D(const Collision2D& /*collision*/) {}

 private:
  friend class GameObject;
  friend class Engine;

  // Brings the notified state in line with enabled && active-in-hierarchy.
  void RefreshLive();

  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
