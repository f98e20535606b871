/*
 * Runs a bomb from sleep to blast. A contact or another bomb's blast sets _isDetonatied and starts
 * the StartDetonation routine, which waits out the fuse and calls Explode. Explode gathers the
 * colliders in range and hands each to Blast, which pushes bodies, lights further bombs and
 * empties characters of hit points. Configure must run before the bomb is lit by contact, since it
 * gives the fuse effect its length.
 */
#include "game/level/BombObject.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/audio/AudioController.h"
#include "game/level/BaseCharacter.h"
#include "game/level/TagsGlobal.h"

namespace game {

namespace {

void PlaySound(SoundType type) {
  if (AudioController::OnPlaySound.HasListeners()) AudioController::OnPlaySound.Raise(type);
}

// "Bomb" and "Inactive" are not in the list, so two bombs that touch do not light each other; only
// a blast passes the fire on.
bool Lights(const std::string& tag) {
  return tag == TagsGlobal::TagBall || tag == TagsGlobal::TagObject || tag == TagsGlobal::TagLine ||
         tag == TagsGlobal::TagCharacter;
}

// A fuse longer than this is an authoring slip; it is held here rather than overflow the wait.
constexpr float kLongestFuseMs = 2147483647.0f;

}  // namespace

void BombObject::Configure() {
  // Replaces any authored durations: a fuse of 1000 ms gives a fuse effect of 1.0 s.
  durationSeconds = {FuseSeconds(), std::nullopt};
  if (Owner().CompareTag(TagsGlobal::TagInactive)) OnClicked.Add(engine::Bind(this, &BombObject::SetFall));
  BaseInteractableObject::Configure();
}

void BombObject::SetFall() {
  // Taking the listener off first makes the wake happen once; later taps find nothing to call.
  OnClicked.Remove(engine::Bind(this, &BombObject::SetFall));
  WakeAs(TagsGlobal::TagBomb);
}

void BombObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (_isDetonatied) return;
  const engine::GameObject* other = collision.otherObject.Get();
  if (other == nullptr || !Lights(other->Tag())) return;
  PlaySound(SoundType::Collide);
  // Set before the effect and the fuse start, so further contacts return at the top and cannot
  // start a second fuse.
  _isDetonatied = true;
  OnStart.Raise();
  StartDetonation(engine::Handle<BombObject>(this), FuseMs());
}

void BombObject::LightByBlast(float fuseEffectSeconds) {
  // The short fuse must be stored before FuseMs reads it, and the effect length before OnStart
  // plays the effect. A bomb with a 1000 ms fuse passes 1.0 s on to this one, which in turn passes
  // 0.05 s to the next.
  _detonationTimeMilliseconds = kChainFuseMs;
  durationSeconds = {fuseEffectSeconds, std::nullopt};
  _isDetonatied = true;
  StartDetonation(engine::Handle<BombObject>(this), FuseMs());
  OnStart.Raise();
}

std::int64_t BombObject::FuseMs() const {
  // The negated test also turns NaN into 0. The cap keeps the cast within range, and 1500.7
  // becomes 1500.
  if (!(_detonationTimeMilliseconds > 0.0f)) return 0;
  if (_detonationTimeMilliseconds >= kLongestFuseMs) return static_cast<std::int64_t>(kLongestFuseMs);
  return static_cast<std::int64_t>(_detonationTimeMilliseconds);
}

float BombObject::FuseSeconds() const {
  if (!(_detonationTimeMilliseconds > 0.0f)) return 0.0f;
  return std::fmin(_detonationTimeMilliseconds, kLongestFuseMs) / 1000.0f;
}

// Static and given a handle, because the wait can outlast the bomb. The fuse is passed by value,
// so nothing is read from the bomb until the handle has been checked.
engine::Task<> BombObject::StartDetonation(engine::Handle<BombObject> self, std::int64_t fuseMs) {
  co_await engine::Delay(fuseMs);
  if (!self) {
    // The level went while the fuse burned: nothing of the bomb is left to touch.
    engine::Log::Warning("Object has been destroyed");
    PlaySound(SoundType::Bomb);
    co_return;
  }
  self->Explode();
}

void BombObject::Explode() {
  OnEnd.Raise();
  PlaySound(SoundType::Bomb);
  // A bomb already on its way out still sounds, but it pushes and harms nothing.
  if (IsGoingAway()) return;
  const engine::Vec3 at = GetTransform().Position();
  const std::vector<engine::Collider2D*> found =
      engine::PhysicsWorld::Of(GetEngine()).OverlapCircleAll(at.XY(), _explodeRadius);
  // Characters and bombs answer synchronously while the list is walked; hold the rest by handle.
  const std::vector<engine::Handle<engine::Collider2D>> colliders(found.begin(), found.end());
  for (const engine::Handle<engine::Collider2D>& collider : colliders) Blast(collider, at);
  // Comes after the loop because Blast still uses this bomb's owner and fuse.
  GetEngine().Destroy(&Owner());
}

void BombObject::Blast(const engine::Handle<engine::Collider2D>& handle, engine::Vec3 at) {
  engine::Collider2D* collider = handle.Get();
  if (collider == nullptr) {
    engine::Log::Error(engine::StrCat("Bomb ", Owner().Path(), ": a collider in the blast has gone; skipped"));
    return;
  }
  engine::Rigidbody2D* body = collider->AttachedRigidbody();
  // Colliders without a body cannot be pushed, and the bomb's own collider turns up in its own
  // circle.
  if (body == nullptr || &collider->Owner() == &Owner()) return;

  const engine::Vec2 centre = body->WorldCenterOfMass();
  // The bomb's depth counts in the length. At z 0, an offset of (3, 4) has length 5 and gives an
  // impulse of (60000, 80000); at any other z the push within the plane is weaker.
  const engine::Vec3 towards{centre.x - at.x, centre.y - at.y, 0.0f - at.z};
  const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y + towards.z * towards.z);
  const engine::Vec2 direction =
      length > kMinDirectionLength ? engine::Vec2{towards.x / length, towards.y / length} : engine::Vec2{};
  const engine::Vec2 impulse{direction.x * kBlastImpulse, direction.y * kBlastImpulse};
  if (body->Type() == engine::BodyType::Dynamic && (impulse.x != 0.0f || impulse.y != 0.0f)) body->SetBullet(true);
  body->AddImpulseAtPosition(impulse, centre);

  engine::GameObject& target = body->Owner();
  // A sleeping bomb is tagged "Inactive", so it gets past this test unlit.
  if (target.CompareTag(TagsGlobal::TagBomb)) {
    BombObject* bomb = target.GetComponent<BombObject>();
    if (bomb == nullptr) {
      engine::Log::Error(engine::StrCat("Bomb ", Owner().Path(), ": ", target.Path(),
                                        " is tagged \"Bomb\" but has no BombObject; it is not lit"));
    } else if (!bomb->_isDetonatied) {
      bomb->LightByBlast(FuseSeconds());
    }
  }
  if (target.CompareTag(TagsGlobal::TagCharacter)) {
    BaseCharacter* character = target.GetComponent<BaseCharacter>();
    if (character == nullptr) {
      engine::Log::Error(engine::StrCat("Bomb ", Owner().Path(), ": ", target.Path(),
                                        " is tagged \"Character\" but has no BaseCharacter; it takes nothing"));
    } else {
      // Taking exactly what is left brings the character to 0, which is the Destroyed range: 50 -
      // 50 = 0.
      character->ForceHpReduction(character->CharacterHP());
    }
  }
}

void BombObject::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<BombObject>("BombObject");
  DescribeBase(registration);
  registration.Field("_explodeRadius", &BombObject::_explodeRadius)
      .Field("_detonationTimeMilliseconds", &BombObject::_detonationTimeMilliseconds);
}

}  // namespace game
