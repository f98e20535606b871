#pragma once
// A level character: protected (IsPositive) or hostile. It takes damage by the tag of what it
// touches, shows one of four sprites for its condition (with an idle emotion while unharmed), and
// raises OnStateChanged after every change of its hit points, which the level judges.
//
// Contacts count only after a grace of 500 ms of game time from the character's first frame. They
// are judged per collider pair on contact begin and on every physics step while touching, so a
// line made of many segments still counts once per step.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/level/CharacterState.h"
#include "game/level/CharacterType.h"
#include "game/level/CharacterViewData.h"
#include "game/level/ParticleHandler.h"
#include "game/level/ViewData.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class BaseCharacter : public engine::Component {
 public:
  static constexpr int kGraceMs = 500;
  static constexpr float kNormalHp = 3.0f;
  static constexpr float kCharacterHitHp = 100.0f;
  // The idle emotion: hidden for 1500..3000 ms, shown for 500..1500 ms (inclusive).
  static constexpr int kEmotionWaitMinMs = 1500, kEmotionWaitMaxMs = 3001;
  static constexpr int kEmotionShowMinMs = 500, kEmotionShowMaxMs = 1501;

  // Authored.
  float _hp = 50.0f;
  ::game::CharacterState _characterState = ::game::CharacterState::Normal;
  ::game::CharacterType _charType = ::game::CharacterType::Bully;
  bool _isPositiveCharacter = false;
  float _minDamageForCalck = 0.1f;  // a line hit counts only strictly above this relative speed
  engine::Handle<engine::SpriteRenderer> _spriteRenderer;
  std::vector<int> particles;  // [0]: the death effect
  engine::Handle<engine::Rigidbody2D> Rigidbody;
  float _speedToDied = 0.0f;   // ground or character contact kills strictly above this sampled speed
  int _updateSpeedRate = 200;  // ms between speed samples

  // Run time.
  float speed = 0.0f;  // the last sampled speed, m/s
  static constexpr float MinDamage = 1.0f;
  bool _isDelayed = true;  // the grace: contacts are ignored while true
  engine::Sprite _stateNormal, _stateDamaged, _stateDestroyed, _stateEmotion;

  // Raised after every change of the hit points, with the resulting state.
  engine::Event<::game::CharacterState> OnStateChanged;
  // Set by the level at level start.
  engine::Handle<ParticleHandler> _particleHandler;

  bool IsPositive() const { return _isPositiveCharacter; }
  ::game::CharacterType CharacterType() const { return _charType; }
  ::game::CharacterState CharacterState() const { return _characterState; }
  float CharacterHP() const { return _hp; }

  // Takes hit points away in any state (also Destroyed), then raises OnStateChanged.
  void ForceHpReduction(float hpRedo);
  // Takes the four sprites (the record's kind is not compared) and refreshes the view.
  void SetView(const ViewData& data);

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  // Template fields: _hp, _characterState, _charType, _isPositiveCharacter, _minDamageForCalck,
  // _spriteRenderer, particles, Rigidbody, _speedToDied, _updateSpeedRate.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  static engine::Task<> StartSequence(engine::Handle<BaseCharacter> self);
  static engine::Task<> CheckMomentSpeed(engine::Handle<BaseCharacter> self);
  static engine::Task<> RandomEmotions(engine::Handle<BaseCharacter> self);
  void CheckCollision(const engine::Collision2D& collision);
  ::game::CharacterState UpdateCurrentState();
  void UpdateView();
  void DestroyView();
  void ShowSprite(const engine::Sprite& sprite);
  void RaiseStateChanged();
};

}  // namespace game
