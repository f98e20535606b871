/*
 * Runs one level from setup to its end: it wires the line, fall zone, props and characters
 * together, then turns character states into a failed or completed event. Play must come first,
 * since it subscribes to the line and the characters and creates the cancellation source that the
 * countdowns wait on. The finished line starts a fail countdown, and each character change cancels
 * the running countdown and judges the level again. The outcome is raised by coroutines that hold
 * a handle to the level and test it after waiting. Separately, UpdateDependencies refills the
 * object lists from the hierarchy, and Describe binds the fields to level files.
 */
#include "game/level/LevelData.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/TagsGlobal.h"
#include "game/save/SaveController.h"
#include "game/wallet/CoinsController.h"

namespace game {

LevelData::LevelData() = default;

void LevelData::Play(engine::Camera* cam, engine::GameObject* cour, engine::GameObject* parent) {
  ::game::LineCreator* lineCreator = _lineCreator.Get();
  // A missing reference is logged and setup goes on, so the code below has to cope with a null
  // line creator and a null fall zone.
  if (lineCreator == nullptr) {
    engine::Log::Error(engine::StrCat("Level ", Owner().Path(), ": _lineCreator is not set; no line can be drawn"));
  } else {
    lineCreator->Configure(cam, cour, parent);
  }

  // The line passes through the fall zone and every sleeping prop, and they through one another.
  ignoredColliders.clear();
  FallDamageObj* fallZone = _fallDamageObj.Get();
  if (fallZone == nullptr)
    engine::Log::Error(engine::StrCat("Level ", Owner().Path(), ": _fallDamageObj is not set; no fall zone"));
  // The fall zone takes slot 0 and the line's edge slot 1, with an empty handle standing in for
  // whichever is missing; sleeping props follow from slot 2.
  ignoredColliders.emplace_back(fallZone != nullptr ? fallZone->_collider : engine::Handle<engine::Collider2D>());
  ignoredColliders.emplace_back(lineCreator != nullptr ? engine::Handle<engine::Collider2D>(lineCreator->_edgeCollider)
                                                       : engine::Handle<engine::Collider2D>());
  for (const engine::Handle<BaseInteractableObject>& interactable : _interactableObjectList)
    if (interactable && interactable->Owner().CompareTag(TagsGlobal::TagInactive))
      ignoredColliders.push_back(interactable->_collider);

  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetEngine());
  engine::Collider2D* edge = lineCreator != nullptr ? lineCreator->_edgeCollider.Get() : nullptr;
  for (std::size_t i = 0; i < ignoredColliders.size(); ++i) {
    engine::Collider2D* entry = ignoredColliders[i].Get();
    if (entry == nullptr) continue;
    if (edge != nullptr) world.IgnoreCollision(edge, entry, true);
    for (std::size_t j = 0; j < ignoredColliders.size(); ++j)
      if (engine::Collider2D* other = ignoredColliders[j].Get(); j != i && other != nullptr)
        world.IgnoreCollision(entry, other, true);
  }

  if (lineCreator != nullptr) lineCreator->OnLineCtreated.Add(engine::Bind(this, &LevelData::StartLevelTimer));

  for (const engine::Handle<BaseInteractableObject>& interactable : _interactableObjectList) {
    if (!interactable) continue;
    // The handle is tested again after Configure because that call may destroy the object, which
    // would leave the handle empty.
    interactable->Configure();
    if (interactable) interactable->_particleHandler = _particleHandler;
  }

  // Until this source exists StartLevelTimer starts no countdown. Calling Play again replaces it
  // with a fresh one.
  _cancellationTokenSource.emplace();

  for (const engine::Handle<BaseCharacter>& character : _characters) {
    if (!character) continue;
    // Starts as a default view that carries just the character's type, and stays so when there is
    // no view data or no entry for that type. The first matching entry wins.
    ViewData view;
    view.CharacterType = character->CharacterType();
    if (_characterViewData) {
      for (const ViewData& entry : _characterViewData->_charactersData) {
        if (entry.CharacterType == character->CharacterType()) {
          view = entry;
          break;
        }
      }
    }
    character->SetView(view);
    // Subscribed after SetView, so a state change raised while the view is being set does not
    // reach CheckLevelCompleted.
    character->OnStateChanged.Add(engine::Bind(this, &LevelData::CharacterCallback));
    character->_particleHandler = _particleHandler;
  }
}

void LevelData::StartLevelTimer() {
  for (const engine::Handle<BaseInteractableObject>& interactable : _interactableObjectList)
    if (interactable) interactable->OnLineEnded();
  // A countdown already running goes on; this one binds to the source in place.
  if (_cancellationTokenSource) FailLevelTimer(engine::Handle<LevelData>(this), _cancellationTokenSource->Token(),
                                               _beforeFailDelay);
}

void LevelData::CharacterCallback(CharacterState /*state*/) { CheckLevelCompleted(); }

// Judges the level from the current states of all characters still alive as objects. The loop
// returns at the first character that settles the matter, so the code after it runs when every
// positive character is Normal and every other one Destroyed.
void LevelData::CheckLevelCompleted() {
  // Ends the running countdown before its source is replaced, so the wait starts over at each
  // change. With a delay of 5 seconds, a change at second 3 moves the end to second 8.
  if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
  _cancellationTokenSource.emplace();
  const engine::Handle<LevelData> self(this);

  bool anyProtected = false;
  bool allDestroyed = true;
  for (const engine::Handle<BaseCharacter>& handle : _characters) {
    const BaseCharacter* character = handle.Get();
    if (character == nullptr) continue;
    if (character->IsPositive()) anyProtected = true;
    if (character->CharacterState() != CharacterState::Destroyed) allDestroyed = false;
    if (character->IsPositive() && character->CharacterState() != CharacterState::Normal) {
      // Uses the lifetime token, not the countdown's, so later character changes do not take back
      // a failure once it is decided; destroying the level does.
      FailAfterPause(self, lifetime_.Token());
      return;
    }
    // A character that is not positive still stands, so the level is undecided and the fail
    // countdown starts again at full length.
    if (!character->IsPositive() && character->CharacterState() != CharacterState::Destroyed) {
      FailLevelTimer(self, _cancellationTokenSource->Token(), _beforeFailDelay);
      return;
    }
  }
  // With nobody to protect, the win follows after the short pause. One Normal positive character
  // and one Destroyed other give anyProtected true, so the win waits out the full countdown, and
  // harm to the positive one in that time cancels it.
  if (!anyProtected && allDestroyed) {
    CompleteAfterPause(self, lifetime_.Token());
  } else {
    LevelCompletedTimer(self, _cancellationTokenSource->Token(), _beforeFailDelay);
  }
}

// Returns true if the full delay passed and the level is still live, so callers may use self right
// after it. Handle and token are taken by value because the coroutine outlives the caller's
// arguments once it suspends.
engine::Task<bool> LevelData::Countdown(engine::Handle<LevelData> self, engine::CancellationToken token,
                                        int delaySeconds) {
  engine::Log::Info("Wait for fail");
  // Widened before multiplying: in 32-bit int, delays above 2,147,483 seconds would overflow when
  // turned into milliseconds.
  const engine::WaitResult result = co_await engine::Delay(static_cast<std::int64_t>(delaySeconds) * 1000, token);
  if (result == engine::WaitResult::Cancelled || !StillLive(self)) {
    engine::Log::Info("cancel fail");
    co_return false;
  }
  co_return true;
}

engine::Task<> LevelData::FailLevelTimer(engine::Handle<LevelData> self, engine::CancellationToken token,
                                         int delaySeconds) {
  const bool ended = co_await Countdown(self, std::move(token), delaySeconds);
  if (!ended) co_return;
  engine::Log::Info("fail");
  if (self->OnLevelFailed.HasListeners()) self->OnLevelFailed.Raise();
}

engine::Task<> LevelData::LevelCompletedTimer(engine::Handle<LevelData> self, engine::CancellationToken token,
                                              int delaySeconds) {
  const bool ended = co_await Countdown(self, std::move(token), delaySeconds);
  if (!ended) co_return;
  engine::Log::Info("completed");
  self->GetCoins();
  // Liveness is tested a second time because GetCoins raises an event whose handlers may have
  // destroyed the level.
  if (StillLive(self) && self->OnLevelCompleted.HasListeners()) self->OnLevelCompleted.Raise();
}

engine::Task<> LevelData::FailAfterPause(engine::Handle<LevelData> self, engine::CancellationToken lifetime) {
  const engine::WaitResult result = co_await engine::Delay(kDecisionPauseMs, lifetime);
  if (result == engine::WaitResult::Cancelled || !StillLive(self)) co_return;
  if (self->OnLevelFailed.HasListeners()) self->OnLevelFailed.Raise();
}

engine::Task<> LevelData::CompleteAfterPause(engine::Handle<LevelData> self, engine::CancellationToken lifetime) {
  const engine::WaitResult result = co_await engine::Delay(kDecisionPauseMs, lifetime);
  if (result == engine::WaitResult::Cancelled || !StillLive(self)) co_return;
  self->GetCoins();
  if (StillLive(self) && self->OnLevelCompleted.HasListeners()) self->OnLevelCompleted.Raise();
}

// Raises the failure at once, without the pause or countdown of the coroutines above.
void LevelData::FailLevel() {
  if (OnLevelFailed.HasListeners()) OnLevelFailed.Raise();
}

// Pays the reward before raising the event, in the same order as the delayed paths, so listeners
// find the coins already added.
void LevelData::LevelCompleted() {
  GetCoins();
  if (OnLevelCompleted.HasListeners()) OnLevelCompleted.Raise();
}

void LevelData::GetCoins() {
  // Levels completed at least once; the current win is recorded later, when the player goes on.
  const SaveController* save = SaveController::instance.Get();
  if (save == nullptr)
    engine::Log::Warning(engine::StrCat("Level ", Owner().Path(), ": no saved record; the reward counts no levels"));
  const int completed = save != nullptr ? save->SaveData.CalculateLevelCount() : 0;
  // Integer division raises the reward by 5 for every nine completed levels: 0 to 8 give 20, 9 to
  // 17 give 25, 18 gives 30. Without a save the count is 0 and the reward 20.
  const int reward = 20 + 5 * (completed / 9);
  _levelCoins += reward;
  // Listeners receive the level's running sum, not just this reward.
  if (CoinsController::OnAddMoney.HasListeners()) CoinsController::OnAddMoney.Raise(_levelCoins);
}

// Lets a woken object collide again with the line and with props already awake. With fall zone,
// line, A and B listed, waking A restores the line and skips B, still tagged inactive; waking B
// later restores the pair A and B, provided A's tag has changed by then.
void LevelData::UnignoreCollides(const engine::Handle<engine::Collider2D>& item) {
  const FallDamageObj* fallZone = _fallDamageObj.Get();
  if (fallZone == nullptr) return;
  engine::Collider2D* woken = item.Get();
  if (woken == nullptr) {
    engine::Log::Error(engine::StrCat("Level ", Owner().Path(), ": a woken object has no collider to restore"));
    return;
  }
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetEngine());
  // The list's length is read anew at every step: a handler may have changed it.
  for (std::size_t i = 0; i < ignoredColliders.size(); ++i) {
    // Guards each entry separately, so one that throws is logged and the remaining ones are still
    // restored.
    try {
      engine::Collider2D* entry = ignoredColliders[i].Get();
      if (entry == nullptr) break;
      if (entry->Owner().CompareTag(TagsGlobal::TagInactive)) continue;
      // The fall zone stays ignored even for woken objects, so they go on passing through it.
      if (entry == fallZone->_collider.Get()) continue;
      world.IgnoreCollision(entry, woken, false);
    } catch (const std::exception& e) {
      engine::Log::Warning(engine::StrCat("Level ", Owner().Path(), ": restoring collisions of entry ", i,
                                          " failed: ", e.what()));
    }
  }
}

// Returns raw pointers that the caller does not own and that are good only while the objects live.
// Destroyed objects are left out; ground pieces come first, then the other custom objects, then
// the interactables.
std::vector<ICustomObject*> LevelData::GetCustomObjs() const {
  std::vector<ICustomObject*> objects;
  for (const engine::Handle<GroundCustomObject>& ground : _groundCustomObjects)
    if (GroundCustomObject* g = ground.Get()) objects.push_back(g);
  for (const engine::Handle<OtherCustomObject>& other : _otherCustomObjects)
    if (OtherCustomObject* o = other.Get()) objects.push_back(o);
  for (const engine::Handle<BaseInteractableObject>& interactable : _interactableObjectList)
    if (BaseInteractableObject* i = interactable.Get()) objects.push_back(i);
  return objects;
}

void LevelData::DisableTutor() {
  for (const engine::Handle<engine::GameObject>& tutor : _tutorObjs)
    if (engine::GameObject* object = tutor.Get()) object->SetActive(false);
}

void LevelData::Passlevel() {
  if (OnLevelPassed.HasListeners()) OnLevelPassed.Raise();
}

void LevelData::SetLevelNumber(int value) { _levelnumber = value; }

// Empties the lists before walking the hierarchy, so a repeated call does not double the entries.
// The level's own object is not sorted, just its descendants.
void LevelData::Configure() {
  _interactableObjectList.clear();
  _characters.clear();
  _groundCustomObjects.clear();
  _tutorObjs.clear();
  _otherCustomObjects.clear();
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) ConfigureChild(*Owner().Child(i));
}

// Sorts one object, then its children, depth first, so the lists follow hierarchy order. The
// else-if chain files an object under its first match: an interactable carrying the tutor tag does
// not enter the tutor list. If several fall zones are found, the last one visited is kept.
void LevelData::ConfigureChild(engine::GameObject& child) {
  if (BaseInteractableObject* interactable = child.GetComponent<BaseInteractableObject>()) {
    _interactableObjectList.emplace_back(interactable);
  } else if (BaseCharacter* character = child.GetComponent<BaseCharacter>()) {
    _characters.emplace_back(character);
  } else if (GroundCustomObject* ground = child.GetComponent<GroundCustomObject>()) {
    _groundCustomObjects.emplace_back(ground);
  } else if (child.CompareTag(TagsGlobal::TagTutor)) {
    _tutorObjs.emplace_back(&child);
  } else if (FallDamageObj* fallZone = child.GetComponent<FallDamageObj>()) {
    _fallDamageObj = fallZone;
  }
  // Stands outside the chain, so an object already filed above can also be listed here.
  if (OtherCustomObject* other = child.GetComponent<OtherCustomObject>()) _otherCustomObjects.emplace_back(other);
  for (std::size_t i = 0; i < child.ChildCount(); ++i) ConfigureChild(*child.Child(i));
}

void LevelData::UpdateDependencies() {
  // A line creator that is already set is kept; otherwise the first one found among the children's
  // subtrees is taken.
  if (!_lineCreator) {
    for (std::size_t i = 0; i < Owner().ChildCount() && !_lineCreator; ++i)
      _lineCreator = Owner().Child(i)->GetComponentInChildren<::game::LineCreator>(true);
  }
  Configure();
  if (::game::LineCreator* lineCreator = _lineCreator.Get()) {
    lineCreator->SetDepencies();
  } else {
    engine::Log::Error(engine::StrCat("Level ", Owner().Path(), ": no LineCreator among its children"));
  }
}

// Cancels both tokens, so neither a countdown nor a decision pause goes on to raise an event for a
// destroyed level.
void LevelData::OnDestroy() {
  if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
  lifetime_.Cancel();
}

// A requested destruction may not have taken effect yet, while handles still resolve. The walk up
// the parents also catches a level whose own object is untouched but whose ancestor is due to go.
bool LevelData::IsGoingAway() const {
  if (IsDestroyRequested()) return true;
  for (const engine::GameObject* o = &Owner(); o != nullptr; o = o->Parent())
    if (o->IsDestroyRequested()) return true;
  return false;
}

// The handle is tested first because IsGoingAway needs a live object to be called on.
bool LevelData::StillLive(const engine::Handle<LevelData>& self) { return self && !self->IsGoingAway(); }

// The quoted names are the keys level files use, so renaming one breaks the files that carry it.
void LevelData::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LevelData>("LevelData")
      .Field("_levelnumber", &LevelData::_levelnumber)
      .Field("_characters", &LevelData::_characters)
      .Field("_characterViewData",
             [](LevelData& level, engine::FieldReader& reader) {
               std::string path;
               if (!reader.Read(path)) return false;
               // Named by a data file: only a file under the content folder.
               if (std::string why = CharacterViewDataFile::WhyNotNamable(path); !why.empty())
                 return reader.Fail("\"" + path + "\": " + why);
               engine::TemplateResult<std::shared_ptr<const CharacterViewData>> asset = CharacterViewDataFile::Get(path);
               if (!asset) return reader.Fail("cannot read the view data: " + asset.Error().Message());
               // Assigned after every check has passed, so a failed read leaves the previous view
               // data in place.
               level._characterViewData = asset.Value();
               return true;
             })
      .Field("_lineCreator", &LevelData::_lineCreator)
      .Field("_beforeFailDelay",
             [](LevelData& level, engine::FieldReader& reader) {
               int seconds = 0;
               if (!reader.Read(seconds)) return false;
               // Zero is accepted and means no waiting time; a negative value fails the read and
               // leaves the old delay unchanged.
               if (seconds < 0) return reader.Fail("must be 0 or more seconds");
               level._beforeFailDelay = seconds;
               return true;
             })
      .Field("_interactableObjectList", &LevelData::_interactableObjectList)
      .Field("_groundCustomObjects", &LevelData::_groundCustomObjects)
      .Field("_otherCustomObjects", &LevelData::_otherCustomObjects)
      .Field("_tutorObjs", &LevelData::_tutorObjs)
      .Field("_fallDamageObj", &LevelData::_fallDamageObj);
}

}  // namespace game
