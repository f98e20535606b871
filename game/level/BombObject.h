#pragma once
// The level's bomb, on a circle collider. It may sleep ("Inactive", static, half transparent) until
// a tap wakes it ("Bomb", dynamic, opaque; no fuse effect). Its first contact with something tagged
// "Ball", "Object", "Line" or "Character" lights it, asleep or awake: the fuse effect plays and the
// fuse burns in scaled game time. Then it explodes: the blast effect and sound, and for every
// collider in its radius (once per collider, so a body with two colliders is pushed twice) one
// fixed impulse outward from the bomb to the body's centre of mass, whatever the body's mass; awake
// bombs in range are lit with a 50 ms fuse, and characters in range lose all their hit points.
// The bomb then removes itself.
//
// A blast kicks light bodies to Box2D's speed cap (2 m per step), fast enough to cross a thin body
// in one step without touching it; the bodies it pushes are made bullets (continuous collision
// against moving bodies too), as the line and the characters already are.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/routine/Task.h"
#include "game/level/BaseInteractableObject.h"

namespace game {

class BombObject : public BaseInteractableObject {
 public:
  static constexpr float kBlastImpulse = 100000.0f;  // N s, along the unit direction
  static constexpr float kChainFuseMs = 50.0f;
  // A centre of mass this close to the bomb gets no push.
  static constexpr float kMinDirectionLength = 0.00001f;

  // Authored.
  float _explodeRadius = 1.0f;  // world units

  // Run time: lit; a bomb is never lit twice.
  bool _isDetonatied = false;

  // Level start: the fuse effect lasts the fuse and the blast effect its own length; a sleeping
  // bomb waits for a tap.
  void Configure() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // The authored fuse, for checkers.
  float DetonationTimeMilliseconds() const { return _detonationTimeMilliseconds; }

  // Template fields: the base fields, _explodeRadius, _detonationTimeMilliseconds.
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  // Authored: the fuse. A negative fuse counts as 0; the wait is whole milliseconds, truncated.
  float _detonationTimeMilliseconds = 1000.0f;

 private:
  // The wake by a tap, at most once.
  void SetFall();
  // Lit by another bomb's blast: a 50 ms fuse, whose effect lasts `fuseEffectSeconds` (the other
  // bomb's fuse).
  void LightByBlast(float fuseEffectSeconds);
  // The fuse as it burns, and as its effect lasts.
  std::int64_t FuseMs() const;
  float FuseSeconds() const;
  static engine::Task<> StartDetonation(engine::Handle<BombObject> self, std::int64_t fuseMs);
  void Explode();
  // One collider of the blast; a collider that cannot be handled is skipped with an error.
  void Blast(const engine::Handle<engine::Collider2D>& handle, engine::Vec3 at);
};

}  // namespace game
