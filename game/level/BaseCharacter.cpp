/*
 * Runs the life of a level character: hits lower _hp, UpdateCurrentState derives the state from it
 * and redraws, and RaiseStateChanged then tells the listeners. Beside this, Start launches
 * coroutines that sample the body's speed, which CheckCollision needs to judge contacts with
 * characters and ground, and that swap in an emotion sprite while the state is Normal. They hold a
 * handle, not a bare pointer, because the character can go away during a wait. Reaching Destroyed
 * starts the death effect and deactivates the object.
 */
#include "game/level/BaseCharacter.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/audio/AudioController.h"
#include "game/level/TagsGlobal.h"
#include "game/save/SaveController.h"
#include "platform/PlatformKits.h"
#include "platform/haptics/Haptics.h"

namespace game {

namespace {

void PlaySound(SoundType type) {
  if (AudioController::OnPlaySound.HasListeners()) AudioController::OnPlaySound.Raise(type);
}

}  // namespace

const char* CharacterStateName(CharacterState state) {
  switch (state) {
    case CharacterState::Normal:
      return "Normal";
    case CharacterState::Damaged:
      return "Damaged";
    case CharacterState::Destroyed:
      return "Destroyed";
  }
  return "Unknown";
}

const char* CharacterTypeName(CharacterType type) {
  switch (type) {
    case CharacterType::Bully:
      return "Bully";
    case CharacterType::Mursday:
      return "Mursday";
    case CharacterType::Melon:
      return "Melon";
    case CharacterType::Bench:
      return "Bench";
    case CharacterType::Marmon:
      return "Marmon";
    case CharacterType::Tigra:
      return "Tigra";
    case CharacterType::Simba:
      return "Simba";
  }
  return "Unknown";
}

void BaseCharacter::Start() {
  // Whatever a blast throws at a character must not pass through it in one step.
  if (engine::Rigidbody2D* body = Rigidbody.Get()) body->SetBullet(true);
  StartSequence(engine::Handle<BaseCharacter>(this));
}

engine::Task<> BaseCharacter::StartSequence(engine::Handle<BaseCharacter> self) {
  // Not awaited: the sampler loops until the character is destroyed or gone, so waiting for it
  // would hold back everything below.
  CheckMomentSpeed(self);
  co_await engine::Delay(kGraceMs);
  if (!self) co_return;
  // The collision handlers drop contacts while this flag is set, so hits begin to count here.
  self->_isDelayed = false;
  RandomEmotions(self);
}

engine::Task<> BaseCharacter::CheckMomentSpeed(engine::Handle<BaseCharacter> self) {
  while (self && self->_characterState != ::game::CharacterState::Destroyed) {
    // The level went away under the sampler: stop quietly.
    if (!self->Rigidbody) co_return;
    // CheckCollision compares this sample with _speedToDied, and it can be one _updateSpeedRate
    // wait old; a longer rate makes that check coarser.
    self->speed = self->Rigidbody->Velocity().Length();
    const int rateMs = self->_updateSpeedRate;
    co_await engine::Delay(rateMs);
  }
}

engine::Task<> BaseCharacter::RandomEmotions(engine::Handle<BaseCharacter> self) {
  // Leaving Normal ends the loop for good, since StartSequence starts it only once.
  while (self && self->_characterState == ::game::CharacterState::Normal) {
    const int hiddenMs = self->GetEngine().Rng().Range(kEmotionWaitMinMs, kEmotionWaitMaxMs);
    co_await engine::Delay(hiddenMs);
    // A hit during the wait has put up another sprite, which the emotion must not cover.
    if (!self || self->_characterState != ::game::CharacterState::Normal) co_return;
    self->ShowSprite(self->_stateEmotion);
    const int shownMs = self->GetEngine().Rng().Range(kEmotionShowMinMs, kEmotionShowMaxMs);
    co_await engine::Delay(shownMs);
    // A hit during the emotion has already refreshed the view; leave it.
    if (!self || self->_characterState != ::game::CharacterState::Normal) co_return;
    self->ShowSprite(self->_stateNormal);
  }
}

void BaseCharacter::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!_isDelayed) CheckCollision(collision);
}

void BaseCharacter::OnCollisionStay2D(const engine::Collision2D& collision) {
  // Stay contacts go through the same check, so one that began during the grace time still counts
  // afterwards, and a line that keeps pressing hard enough costs hp at each report.
  if (!_isDelayed) CheckCollision(collision);
}

void BaseCharacter::CheckCollision(const engine::Collision2D& collision) {
  // Without this, contacts that arrive after death would run the destruction and its sound again.
  if (_characterState == ::game::CharacterState::Destroyed || _hp <= 0.0f) return;
  engine::GameObject* other = collision.otherObject.Get();
  if (other == nullptr) return;
  // The tag decides how the hit is judged: a line by the relative velocity, a character or the
  // ground by this character's own sampled speed, while a ball, an object or a fall takes all hp
  // at once.
  const std::string tag = other->Tag();

  if (tag == TagsGlobal::TagLine) {
    PlaySound(SoundType::Collide);
    const float magnitude = collision.relativeVelocity.Length();
    if (magnitude > _minDamageForCalck) {
      // Past the threshold the damage is the impact speed, but at least MinDamage. With a
      // threshold of 2 and a MinDamage of 5, a speed of 1.5 costs nothing, 3 costs 5 and 8 costs
      // 8.
      const float damage = magnitude < MinDamage ? MinDamage : magnitude;
      engine::Log::Error(engine::StrCat("Get ", damage, " Damage with Line"));
      _hp -= damage;
      UpdateCurrentState();
      RaiseStateChanged();
    }
  }
  if ((tag == TagsGlobal::TagCharacter || tag == TagsGlobal::TagGround) && speed > _speedToDied) {
    engine::Log::Error(engine::StrCat("Get ", _hp, " Damage with ", tag));
    if (tag == TagsGlobal::TagCharacter) {
      engine::Rigidbody2D* body = collision.otherRigidbody.Get();
      // The collider can sit on a child object, so the component is looked for on the rigidbody's
      // owner, and on the collider's object only when there is no body.
      engine::GameObject* bodyObject = body != nullptr ? &body->Owner() : other;
      if (BaseCharacter* character = bodyObject->GetComponent<BaseCharacter>()) {
        // The character that was run into loses a fixed amount, whereas this one, which was moving
        // too fast, loses everything below.
        character->ForceHpReduction(kCharacterHitHp);
      } else {
        engine::Log::Error(engine::StrCat("Character ", Owner().Path(), " touched ", bodyObject->Path(),
                                          ", tagged \"Character\" but without a BaseCharacter; it takes nothing"));
      }
    }
    _hp = 0.0f;
    UpdateCurrentState();
    RaiseStateChanged();
  }
  if (tag == TagsGlobal::TagBall || tag == TagsGlobal::TagObject) {
    PlaySound(SoundType::Collide);
    engine::Log::Error(engine::StrCat("Get ", _hp, " Damage with Ball or Object"));
    _hp = 0.0f;
    UpdateCurrentState();
    RaiseStateChanged();
  }
  if (tag == TagsGlobal::TagFall) {
    engine::Log::Error(engine::StrCat("Get ", _hp, " Damage with fall"));
    _hp = 0.0f;
    UpdateCurrentState();
    RaiseStateChanged();
  }
}

void BaseCharacter::ForceHpReduction(float hpRedo) {
  // Applies without the grace, tag and speed checks that guard CheckCollision.
  _hp -= hpRedo;
  UpdateCurrentState();
  RaiseStateChanged();
}

void BaseCharacter::SetView(const ViewData& data) {
  _stateNormal = data.Stage1;
  _stateDamaged = data.Stage2;
  _stateDestroyed = data.Stage3;
  _stateEmotion = data.StageEmotion;
  // Redraws at once, so new sprites show in the current state; an emotion on show gives way to the
  // normal sprite.
  UpdateView();
}

::game::CharacterState BaseCharacter::UpdateCurrentState() {
  // The zero test must come first, because such a value is below kNormalHp too. Exactly kNormalHp
  // still counts as Normal.
  if (_hp <= 0.0f) {
    _characterState = ::game::CharacterState::Destroyed;
    PlaySound(SoundType::Die);
  } else if (_hp < kNormalHp) {
    _characterState = ::game::CharacterState::Damaged;
  } else {
    _characterState = ::game::CharacterState::Normal;
  }
  UpdateView();
  return _characterState;
}

void BaseCharacter::UpdateView() {
  switch (_characterState) {
    case ::game::CharacterState::Normal:
      ShowSprite(_stateNormal);
      break;
    case ::game::CharacterState::Damaged:
      ShowSprite(_stateDamaged);
      break;
    case ::game::CharacterState::Destroyed: {
      ShowSprite(_stateDestroyed);
      SaveController* save = SaveController::instance.Get();
      // No pulse comes without a save controller, with IsVibro off or on a platform that offers no
      // haptics.
      if (save != nullptr && save->SaveData.IsVibro) {
        if (platform::Haptics* haptics = platform::PlatformKits::GetHaptics()) haptics->Pulse();
      }
      DestroyView();
      break;
    }
  }
}

void BaseCharacter::DestroyView() {
  if (particles.empty()) {
    engine::Log::Error(engine::StrCat("Character ", Owner().Path(), ": particles is empty; no death effect plays"));
  } else if (!_particleHandler) {
    engine::Log::Error(engine::StrCat("Character ", Owner().Path(), ": no effect player; no death effect plays"));
  } else {
    // Only the first entry of particles is played, and it starts while the object is still active.
    _particleHandler->playParticle(GetTransform(), particles[0], std::nullopt, true);
  }
  // Runs even when no effect could play, so a destroyed character always leaves the view.
  // RaiseStateChanged follows later, so listeners find the object already inactive.
  Owner().SetActive(false);
}

void BaseCharacter::ShowSprite(const engine::Sprite& sprite) {
  if (_spriteRenderer) _spriteRenderer->SetSprite(sprite);
}

void BaseCharacter::RaiseStateChanged() {
  // Raised after every counted hit, even when the state stays the same, so a listener must not
  // take it for a change.
  if (OnStateChanged.HasListeners()) OnStateChanged.Raise(_characterState);
}

void BaseCharacter::Describe(engine::ComponentRegistry& registry) {
  // The state sprites are not template fields; they arrive through SetView.
  registry.Register<BaseCharacter>("BaseCharacter")
      .Field("_hp", &BaseCharacter::_hp)
      .Field("_characterState", &BaseCharacter::_characterState)
      .Field("_charType", &BaseCharacter::_charType)
      .Field("_isPositiveCharacter", &BaseCharacter::_isPositiveCharacter)
      .Field("_minDamageForCalck", &BaseCharacter::_minDamageForCalck)
      .Field("_spriteRenderer", &BaseCharacter::_spriteRenderer)
      .Field("particles", &BaseCharacter::particles)
      .Field("Rigidbody", &BaseCharacter::Rigidbody)
      .Field("_speedToDied", &BaseCharacter::_speedToDied)
      .Field("_updateSpeedRate", &BaseCharacter::_updateSpeedRate);
}

}  // namespace game
