#pragma once
// The root component of every level template; an instance is the live level. Play wires the line
// creator, the hazards and the characters; from then on the level decides its own outcome from
// its characters' hit-point events with two cancellable countdowns, credits the level reward to
// the wallet and reports victory or failure through its events.
//
// The outcome, evaluated on every hit (also before any line): the running countdown is cancelled
// and the characters are walked in list order; a protected character out of Normal fails the level
// after 700 ms, a hostile still alive restarts the fail countdown. When nobody decides, a level
// without protected characters is won after 700 ms; otherwise the completion countdown restarts.
// The level never stops evaluating by itself: a completion reached again credits the grown total.
//
// A 700 ms pause, or a countdown, that ends after its level was asked to go away raises nothing
// and credits nothing: a stale outcome must not reach a controller that has moved on.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Cancellation.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/custom/GroundCustomObject.h"
#include "game/custom/ICustomObject.h"
#include "game/custom/OtherCustomObject.h"
#include "game/level/BaseCharacter.h"
#include "game/level/BaseInteractableObject.h"
#include "game/level/CharacterState.h"
#include "game/level/CharacterViewData.h"
#include "game/level/FallDamageObj.h"
#include "game/level/LineCreator.h"
#include "game/level/ParticleHandler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class LevelData : public engine::Component {
 public:
  // The fixed pause before a failure, or before a win without protected characters.
  static constexpr int kDecisionPauseMs = 700;
  static constexpr int kDefaultBeforeFailDelaySeconds = 7;

  // The parts of a line; kept for old templates, nothing creates or reads it.
  class ButtonClickDependencies {
   public:
    engine::Handle<engine::GameObject> LineObj;
    engine::Handle<engine::LineRenderer> LineRenderer;
    engine::Handle<engine::Rigidbody2D> LineRb;
    engine::Handle<engine::EdgeCollider2D> EdgeCollider;
    engine::Handle<engine::GameObject> DrawZone;
  };

  LevelData();

  // Authored.
  int _levelnumber = 0;
  std::vector<engine::Handle<BaseCharacter>> _characters;  // the order of the outcome walk
  std::shared_ptr<const CharacterViewData> _characterViewData;
  engine::Handle<::game::LineCreator> _lineCreator;
  int _beforeFailDelay = kDefaultBeforeFailDelaySeconds;  // seconds, both countdowns
  std::vector<engine::Handle<BaseInteractableObject>> _interactableObjectList;
  std::vector<engine::Handle<GroundCustomObject>> _groundCustomObjects;
  std::vector<engine::Handle<OtherCustomObject>> _otherCustomObjects;
  std::vector<engine::Handle<engine::GameObject>> _tutorObjs;
  engine::Handle<FallDamageObj> _fallDamageObj;

  // Run time.
  engine::Event<> OnLevelCompleted;
  engine::Event<> OnLevelPassed;
  engine::Event<> OnLevelFailed;
  engine::Event<> OnUpdateScore;  // never raised
  // Set by the controller before Play; handed on to the hazards and the characters.
  engine::Handle<ParticleHandler> _particleHandler;
  // The collision-ignore list made by Play: the fall zone, the line, then every sleeping prop.
  std::vector<engine::Handle<engine::Collider2D>> ignoredColliders;

  int LevelNumber() const { return _levelnumber; }
  int LevelCoins() const { return _levelCoins; }
  ::game::LineCreator* LineCreator() const { return _lineCreator.Get(); }
  const std::vector<engine::Handle<BaseCharacter>>& Characters() const { return _characters; }

  // Starts the level: `cam` maps the pointer, `cour` is the drawing cursor, `parent` becomes the
  // parent of the drawn line.
  void Play(engine::Camera* cam, engine::GameObject* cour, engine::GameObject* parent);
  // A woken prop collides again with the line and with the props woken before it.
  void UnignoreCollides(const engine::Handle<engine::Collider2D>& item);
  // Ground pieces, other skinnable objects, then the interactables; valid until the next destroy.
  std::vector<ICustomObject*> GetCustomObjs() const;
  void DisableTutor();
  // The level asks to be skipped.
  void Passlevel();

  // Authoring: run when a level file is read (LevelFile), never by play.
  void SetLevelNumber(int value);
  // Refills the lists from the children, depth first in child order.
  void Configure();
  // Finds the line creator when unset, then Configure, then the line creator's SetDepencies.
  void UpdateDependencies();

  void OnDestroy() override;

  // Template fields: _levelnumber, _characters, _characterViewData (a data file path under
  // content/), _lineCreator, _beforeFailDelay, _interactableObjectList, _groundCustomObjects,
  // _otherCustomObjects, _tutorObjs, _fallDamageObj.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void StartLevelTimer();
  void CharacterCallback(CharacterState state);
  void CheckLevelCompleted();
  // The two countdowns and the two pauses, started without being awaited.
  // Both countdowns: "Wait for fail", the wait, and "cancel fail" when it was cancelled or the
  // level has gone; true when the countdown ran out and the outcome is due.
  static engine::Task<bool> Countdown(engine::Handle<LevelData> self, engine::CancellationToken token,
                                      int delaySeconds);
  static engine::Task<> FailLevelTimer(engine::Handle<LevelData> self, engine::CancellationToken token,
                                       int delaySeconds);
  static engine::Task<> LevelCompletedTimer(engine::Handle<LevelData> self, engine::CancellationToken token,
                                            int delaySeconds);
  static engine::Task<> FailAfterPause(engine::Handle<LevelData> self, engine::CancellationToken lifetime);
  static engine::Task<> CompleteAfterPause(engine::Handle<LevelData> self, engine::CancellationToken lifetime);
  // Nothing calls these two.
  void FailLevel();
  void LevelCompleted();
  void GetCoins();
  void ConfigureChild(engine::GameObject& child);
  // Asked to be destroyed, with its object or an ancestor.
  bool IsGoingAway() const;
  // Still there after a wait, and not about to go.
  static bool StillLive(const engine::Handle<LevelData>& self);

  int _levelCoins = 0;
  std::optional<engine::CancellationSource> _cancellationTokenSource;
  // Cancelled at teardown: ends the 700 ms pauses of a level that is gone.
  engine::CancellationSource lifetime_;
};

}  // namespace game
