/*
 * Asks for the player's age and stores it. Awake connects the apply button and the snapping list;
 * each change of the list switches the button on or off; a confirm stores the age, announces it
 * and, with _autoDestory, removes the screen. The static queries read the same preference key and
 * need no screen to exist.
 */
#include "packages/quillon/Runtime/QuillonManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace Velmora::Quillon {
namespace {

// The static queries can be called while no engine is running; they then get null here and report
// that no age is stored.
engine::PreferenceStore* Preferences() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine != nullptr ? engine->Preferences() : nullptr;
}

// How much a disabled apply button shows, when it carries a canvas group.
constexpr float kDisabledAlpha = 0.45f;

}  // namespace

bool QuillonManager::TryGetUserAge(int& age) {
  // Set first, so that a failed lookup leaves 0. The return value tells a stored 0 from a missing
  // key.
  age = 0;
  engine::PreferenceStore* prefs = Preferences();
  if (prefs == nullptr || !prefs->HasKey(USER_AGE_PROPERTY_NAME)) return false;
  age = prefs->GetInt(USER_AGE_PROPERTY_NAME);
  return true;
}

bool QuillonManager::IsAgeReady() {
  engine::PreferenceStore* prefs = Preferences();
  return prefs != nullptr && prefs->HasKey(USER_AGE_PROPERTY_NAME);
}

void QuillonManager::LocalizeQuillon(const std::string& applyText, const std::string& infoMessage) {
  if (engine::ui::TextLabel* label = _applyText.Get()) label->SetText(applyText);
  if (engine::ui::TextLabel* label = _infoMessage.Get()) label->SetText(infoMessage);
}

void QuillonManager::Awake() {
  engine::Engine& engine = GetEngine();
  // The object goes only at the end of the frame, so the rest of Awake still runs and connects its
  // handlers; OnDestroy disconnects them.
  if (IsAgeReady() && _autoDestory) engine.Destroy(&Owner());
  // Moving a nested object to the scene root in the middle of its parent's activation would upset
  // that walk; the screen is authored as a root, and only a root is kept.
  if (Owner().Parent() == nullptr) engine.KeepAcrossLoads(&Owner());
  else engine::Log::Warning(engine::StrCat("QuillonManager on ", Owner().Path(), ": not a scene root; not kept across loads"));
  if (engine::ui::Button* button = _applyButton.Get())
    button->OnClick().AddListener(engine::Bind(this, &QuillonManager::ApplyUserAge));
  if (SnapScrolling* list = _snapScrollingAge.Get())
    list->OnAgeOptionChanged.Add(engine::Bind(this, &QuillonManager::AgeOptionChangeHandler));
}

void QuillonManager::OnDestroy() {
  // Clears the button of every listener, whoever added it, while the list's event loses only this
  // screen's handler.
  if (engine::ui::Button* button = _applyButton.Get()) button->OnClick().RemoveAllListeners();
  if (SnapScrolling* list = _snapScrollingAge.Get())
    list->OnAgeOptionChanged.Remove(engine::Bind(this, &QuillonManager::AgeOptionChangeHandler));
}

void QuillonManager::AgeOptionChangeHandler(AgeOption* entry) {
  engine::ui::Button* button = _applyButton.Get();
  if (button == nullptr) return;
  // An age of 0 marks an entry that holds none, so it blocks the button just as a missing entry
  // does.
  const bool hasAge = entry != nullptr && entry->Age() != 0;
  button->SetInteractable(hasAge);
  if (auto* group = button->Owner().GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(hasAge ? 1.0f : kDisabledAlpha);
}

void QuillonManager::ApplyUserAge() {
  // One confirm per screen: a second click in the frame of the first finds the screen going.
  if (_autoDestory && Owner().IsDestroyRequested()) return;
  SnapScrolling* list = _snapScrollingAge.Get();
  AgeOption* entry = list != nullptr ? list->GetCurrentElement() : nullptr;
  // The button follows only the changes the list reports, so the choice is checked again here.
  // Without an age nothing is stored and the screen stays.
  if (entry == nullptr || entry->Age() == 0) return;
  const int age = entry->Age();
  // Stored before the event, so a listener that calls TryGetUserAge already gets the new age. With
  // no store the listeners still hear it, but the next run finds no key.
  if (engine::PreferenceStore* prefs = GetEngine().Preferences()) prefs->SetInt(USER_AGE_PROPERTY_NAME, age);
  else engine::Log::Error("QuillonManager: no preference store; the age is not kept");
  if (OnApplyUserAge.HasListeners()) OnApplyUserAge.Raise(age);
  if (_autoDestory) GetEngine().Destroy(&Owner());
}

void QuillonManager::Describe(engine::ComponentRegistry& registry) {
  registry.Register<QuillonManager>("QuillonManager")
      .Field("_autoDestory", &QuillonManager::_autoDestory)
      .Field("_snapScrollingAge", &QuillonManager::_snapScrollingAge)
      .Field("_applyButton", &QuillonManager::_applyButton)
      .Field("_applyText", &QuillonManager::_applyText)
      .Field("_infoMessage", &QuillonManager::_infoMessage);
}

void RegisterQuillonComponents(engine::ComponentRegistry& registry) {
  AgeOption::Describe(registry);
  SnapScrolling::Describe(registry);
  QuillonManager::Describe(registry);
}

}  // namespace Velmora::Quillon
