/*
 * Turns taps into events and events into effects for the props of a level, and puts props to sleep
 * and wakes them. A tap that no open shop or settings panel claims raises OnStart on a Static
 * object or OnClicked on a Dynamic one. Awake ties OnStart and OnEnd to the two effects, and both
 * end in PlayEffect, where one index picks the particle, its duration and its world flag.
 * OnAuthoring sets the sleeping look and body that WakeAs later undoes.
 */
#include "game/level/BaseInteractableObject.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelData.h"
#include "game/level/TagsGlobal.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopScreen.h"


namespace game {

bool BaseInteractableObject::SetCustomObj(const engine::SpriteShapeProfile& /*shape*/) {
  engine::Log::Error(engine::StrCat("SetCustomObj is not implemented for ", TypeName(), " on ", Owner().Path(),
                                    ": only ground pieces take a shape"));
  return false;
}

void BaseInteractableObject::Configure() {
  engine::Log::Info(engine::StrCat("Object ", Owner().Name(), " is configured"));
}

void BaseInteractableObject::OnLineEnded() { engine::Log::Info("Line draw end"); }

// The effects hang on these two listeners, so an OnStart or OnEnd raised before Awake has run
// plays nothing from here.
void BaseInteractableObject::Awake() {
  OnStart.Add(engine::Bind(this, &BaseInteractableObject::PlayStartEffect));
  OnEnd.Add(engine::Bind(this, &BaseInteractableObject::PlayEndEffect));
}

void BaseInteractableObject::OnPointerTap() {
  // The panels are asked through static callbacks. With no listener the answer is empty and counts
  // as closed, so a scene without a shop or settings panel still takes taps.
  const std::optional<bool> shopOpen =
      ShopScreen::OnShopOpened.HasListener() ? ShopScreen::OnShopOpened.Invoke() : std::nullopt;
  if (shopOpen.value_or(false)) return;
  const std::optional<bool> settingsOpen =
      SettingsPanel::OnSettingsOpened.HasListener() ? SettingsPanel::OnSettingsOpened.Invoke() : std::nullopt;
  if (settingsOpen.value_or(false)) return;
  engine::Log::Info(engine::StrCat("Click in ", Owner().Name()));
  // A Static object plays its start effect at once. A Dynamic one only passes the tap on, and what
  // happens is up to the listener, such as the wake that BombObject adds in Configure.
  if (_type == ObjectType::Static) {
    OnStart.Raise();
  } else if (OnClicked.HasListeners()) {
    OnClicked.Raise();
  }
}

LevelData* BaseInteractableObject::levelData() const {
  if (LevelData* level = Owner().GetComponentInParent<LevelData>(true)) return level;
  engine::Log::Error(engine::StrCat("Interactable ", Owner().Path(), " is not inside a level (no LevelData)"));
  return nullptr;
}

void BaseInteractableObject::UnignoreOnLevel() {
  if (LevelData* level = levelData()) level->UnignoreCollides(_collider);
}

// Reverses the three changes of OnAuthoring: the tag, the static body and the alpha of 0.5. A
// missing body or renderer is skipped, and the other steps still happen.
void BaseInteractableObject::WakeAs(const char* tag) {
  Owner().SetTag(tag);
  UnignoreOnLevel();
  if (_rb) _rb->SetType(engine::BodyType::Dynamic);
  if (engine::SpriteRenderer* renderer = spriteRenderer_.Get()) renderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// The walk goes up to the root because a request to remove a whole level is made on an ancestor,
// while this object may carry no request of its own.
bool BaseInteractableObject::IsGoingAway() const {
  if (IsDestroyRequested()) return true;
  for (const engine::GameObject* o = &Owner(); o != nullptr; o = o->Parent())
    if (o->IsDestroyRequested()) return true;
  return false;
}

void BaseInteractableObject::OnAuthoring() {
  // Only empty handles are filled, so an authored reference to another object's component is kept.
  // This has to come before the sleep step, which uses the body and the renderer.
  if (!_rb) _rb = Owner().GetComponent<engine::Rigidbody2D>();
  if (!spriteRenderer_) spriteRenderer_ = Owner().GetComponent<engine::SpriteRenderer>();
  if (!_collider) _collider = Owner().GetComponent<engine::Collider2D>();
  if (_isActivated && _type == ObjectType::Dynamic) {
    if (_rb) _rb->SetType(engine::BodyType::Static);
    Owner().SetTag(TagsGlobal::TagInactive);
    if (spriteRenderer_) spriteRenderer_->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  }
}

void BaseInteractableObject::PlayStartEffect() { PlayEffect(0); }

void BaseInteractableObject::PlayEndEffect() {
  // The end effect may come from a routine that outlived the object (a bomb's fuse).
  if (IsGoingAway()) {
    engine::Log::Warning("Object has been destroyed");
    return;
  }
  PlayEffect(1);
}

void BaseInteractableObject::PlayEffect(std::size_t entry) {
  // Entry 1 needs at least two particles: with a single one, 1 <= 1 holds and the end effect is
  // refused with an error.
  if (particles.size() <= entry) {
    engine::Log::Error(engine::StrCat("Interactable ", Owner().Path(), ": particles has no entry ", entry,
                                      "; that effect does not play"));
    return;
  }
  if (!_particleHandler) {
    engine::Log::Error(
        engine::StrCat("Interactable ", Owner().Path(), ": no effect player; that effect does not play"));
    return;
  }
  // A list shorter than the entry gives an empty duration, the same as an explicit null.
  const std::optional<float> duration = entry < durationSeconds.size() ? durationSeconds[entry] : std::nullopt;
  _particleHandler->playParticle(GetTransform(), particles[entry], duration, isWorldParticle[entry]);
}

bool BaseInteractableObject::ReadDurations(BaseInteractableObject& object, engine::FieldReader& reader) {
  const nlohmann::json& value = reader.Json();
  if (!value.is_array())
    return reader.Fail("expected an array of numbers or nulls, got " + engine::FieldReader::Describe(value));
  // Values gather in a local list and are moved over only at the end, so a bad element leaves the
  // object's durations as they were. For example, [1.5, null] becomes 1.5 seconds and an empty
  // entry.
  std::vector<std::optional<float>> durations;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i].is_null()) {
      durations.emplace_back();
      continue;
    }
    float seconds = 0.0f;
    if (!reader.ReadPart(value[i], "[" + std::to_string(i) + "]", seconds)) return false;
    durations.emplace_back(seconds);
  }
  object.durationSeconds = std::move(durations);
  return true;
}

bool BaseInteractableObject::ReadWorldFlags(BaseInteractableObject& object, engine::FieldReader& reader) {
  const nlohmann::json& value = reader.Json();
  // Exactly two flags are required because PlayEffect indexes them without a bounds check of its
  // own.
  if (!value.is_array() || value.size() != 2)
    return reader.Fail("expected two booleans, got " + engine::FieldReader::Describe(value));
  std::array<bool, 2> flags{};
  for (std::size_t i = 0; i < 2; ++i)
    if (!reader.ReadPart(value[i], "[" + std::to_string(i) + "]", flags[i])) return false;
  object.isWorldParticle = flags;
  return true;
}

}  // namespace game
