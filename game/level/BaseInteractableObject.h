#pragma once
// Base of every hazard and prop of a level: it answers taps on its collider, owns a start and an
// end effect, is told when the level starts (Configure) and when the line is finished
// (OnLineEnded), and is skinnable. A prop that waits for a tap is authored as a static body
// tagged "Inactive", half transparent; its wake makes it dynamic, opaque and a hazard.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/custom/StoredCustomSlot.h"
#include "game/level/ObjectType.h"
#include "game/level/ParticleHandler.h"

namespace game {

class LevelData;

class BaseInteractableObject : public engine::Component, public StoredCustomSlot, public engine::PointerTapHandler {
 public:
  ~BaseInteractableObject() override = default;

  // Authored.
  ObjectType _type = ObjectType::Dynamic;
  bool _isActivated = false;                     // authoring only: a Dynamic object that waits for a tap
  std::vector<int> particles;                    // [0] start effect, [1] end effect
  engine::Handle<engine::Collider2D> _collider;  // handed to LevelData::UnignoreCollides on waking
  // Set by the level right after Configure.
  engine::Handle<ParticleHandler> _particleHandler;
  // [0] start effect, [1] end effect: true plays in the world, false attaches to the object.
  std::array<bool, 2> isWorldParticle{true, true};

  // Raised by a tap on a Dynamic object.
  engine::Event<> OnClicked;

  // Interactables take no shape profile: logs an error and answers false.
  bool SetCustomObj(const engine::SpriteShapeProfile& shape) override;

  // Level start. Base: logs "Object <name> is configured".
  virtual void Configure();
  // The line is finished. Base: logs "Line draw end".
  virtual void OnLineEnded();

  void Awake() override;
  void OnPointerTap() override;

  // The authoring step, for whoever reads a level file (the game never runs it during play): empty
  // _rb, _spriteRenderer and _collider take the object's own components, and an object with
  // _isActivated and _type Dynamic is made to wait for a tap: a static body tagged "Inactive",
  // tinted white at alpha 0.5.
  void OnAuthoring();

  // The base fields, for the Describe of each kind: _type, _isActivated, particles,
  // durationSeconds, _rb, _collider, isWorldParticle, _spriteRenderer, _customType.
  template <typename T>
  static void DescribeBase(engine::ComponentRegistration<T>& registration);

 protected:
  BaseInteractableObject() : StoredCustomSlot(CustomType::Bomb) {}

  // The LevelData on this object or its nearest ancestor; null (with an error) when none.
  LevelData* levelData() const;
  // levelData()->UnignoreCollides(_collider), for a wake; without a level only the error is logged
  // and the wake goes on.
  void UnignoreOnLevel();
  // The wake of a sleeping object, after the kind's own first steps: the new tag, collisions again
  // with the line and the objects woken before, a dynamic body, an opaque sprite.
  void WakeAs(const char* tag);
  // This component, its object or an ancestor is asked to go at the end of the frame.
  bool IsGoingAway() const;

  // [0] start effect, [1] end effect, in seconds; empty entries, or a missing array, mean the
  // effect's own length.
  std::vector<std::optional<float>> durationSeconds;
  engine::Handle<engine::Rigidbody2D> _rb;

  // Plays the start effect; raised by a tap on a Static object and by the kinds.
  engine::Event<> OnStart;
  // Plays the end effect; raised by the kinds.
  engine::Event<> OnEnd;

 private:
  void PlayStartEffect();
  void PlayEndEffect();
  void PlayEffect(std::size_t entry);
  static bool ReadDurations(BaseInteractableObject& object, engine::FieldReader& reader);
  static bool ReadWorldFlags(BaseInteractableObject& object, engine::FieldReader& reader);
};

template <typename T>
void BaseInteractableObject::DescribeBase(engine::ComponentRegistration<T>& registration) {
  registration.Field("_type", &T::_type)
      .Field("_isActivated", &T::_isActivated)
      .Field("particles", &T::particles)
      .Field("durationSeconds", [](T& o, engine::FieldReader& r) { return ReadDurations(o, r); })
      .Field("_rb", [](T& o, engine::FieldReader& r) { return r.Read(o._rb); })
      .Field("_collider", &T::_collider)
      .Field("isWorldParticle", [](T& o, engine::FieldReader& r) { return ReadWorldFlags(o, r); })
      .Field("_spriteRenderer", [](T& o, engine::FieldReader& r) { return r.Read(o.spriteRenderer_); })
      .Field("_customType", [](T& o, engine::FieldReader& r) { return r.Read(o.customType_); });
}

}  // namespace game
