/*
 * Keeps the controls, the live save record and the running game in step. Open shows the record's
 * values, starts listening to the sliders and then copies what is shown into data, the snapshot
 * that RestorSettings reads on cancel. In between, the handlers write each change into the record
 * and request a save. The save controller is looked up afresh for each of these steps and may be
 * null, in which case the change is not kept. Both ways out end in a request to UIStateMachine and
 * do not call Close directly.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioController.h"
#include "game/save/SaveController.h"
#include "game/screens/UIStateMachine.h"

namespace game {
namespace {

// The argument says what is lost when no controller is loaded. The result can be null, so each
// caller tests it.
SaveController* LoadedSaves(std::string_view lost) { return SaveController::Loaded("SettingsPanel", lost); }

}  // namespace

void SettingsPanel::Start() { OnSettingsOpened.Add(engine::Bind(this, &SettingsPanel::CheckOpen)); }

bool SettingsPanel::CheckOpen() { return IsOpen; }

engine::Task<> SettingsPanel::Open() {
  // A second run while the panel is showing would refill data with values changed since the first
  // opening, and cancel would then restore those.
  if (Owner().ActiveSelf()) co_return;
  AttachClick(_approve.Get(), engine::Bind(this, &SettingsPanel::Approve));
  AttachClick(_close.Get(), engine::Bind(this, &SettingsPanel::RestorSettings));
  AttachClick(_nextLanguage.Get(), engine::Bind(this, &SettingsPanel::NextLanguage));
  AttachClick(_prevLanguage.Get(), engine::Bind(this, &SettingsPanel::PrevLanguage));
  AttachClick(_vibro.Get(), engine::Bind(this, &SettingsPanel::SetVibro));
  // Without a record the slider listeners are not attached either, so a drag saves nothing.
  if (SaveController* saves = LoadedSaves("the settings show their defaults")) {
    const SaveData& record = saves->SaveData;
    // The sliders' own listeners are not attached yet, so showing the values saves nothing.
    if (engine::ui::Slider* music = _musicVolume.Get()) music->SetValue(record.MusicVolume);
    if (engine::ui::Slider* sound = _soundVolume.Get()) sound->SetValue(record.SoundVolume);
    _isVibro = record.IsVibro;
    SetLanguage(record.Language);
    VibroViewChange(_isVibro);
    AttachValueChanged(_musicVolume.Get(), engine::Bind(this, &SettingsPanel::SetMusic));
    AttachValueChanged(_soundVolume.Get(), engine::Bind(this, &SettingsPanel::SetSound));
    data.Language = record.Language;
    // What the sliders show, which is what cancel saves back: a stored volume outside the
    // sliders' range comes back inside it.
    data.SoundValue = _soundVolume ? _soundVolume->Value() : record.SoundVolume;
    data.MusicValue = _musicVolume ? _musicVolume->Value() : record.MusicVolume;
    data.IsVibro = _isVibro;
  }
  engine::Task<> base = BasePanel::Open();
  co_await base;
}

engine::Task<> SettingsPanel::Close() {
  DetachHandlers();
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void SettingsPanel::RequestGame() {
  UIStateMachine::Request(UIState::Game, false);
}

// Nothing is left to save: each change was handled when it was made.
void SettingsPanel::Approve() { RequestGame(); }

void SettingsPanel::SetMusic(float value) { SetVolume(&SaveData::MusicVolume, value); }

void SettingsPanel::SetSound(float value) { SetVolume(&SaveData::SoundVolume, value); }

// The member pointer selects the record's field, so both sliders share one path. UpdateVolumes is
// passed no value, and the record already holds the new one when it is called.
void SettingsPanel::SetVolume(float SaveData::*volume, float value) {
  SaveController* saves = LoadedSaves("the volume is not kept");
  if (saves == nullptr) return;
  saves->SaveData.*volume = value;
  saves->ForceSave(false);  // the device alone
  if (AudioController* audio = _audioController.Get()) audio->UpdateVolumes();
  else engine::Log::Error("SettingsPanel on " + Owner().Path() + ": _audioController is not set");
}

void SettingsPanel::NextLanguage() {
  const int count = static_cast<int>(dataList.size());
  if (count == 0) {
    engine::Log::Warning("SettingsPanel on " + Owner().Path() + ": the carousel has no languages");
    return;
  }
  // With three languages the positions go 0, 1, 2 and back to 0. A position beyond the end also
  // wraps to 0.
  CurrentLanguageId = CurrentLanguageId + 1 >= count ? 0 : CurrentLanguageId + 1;
  SetLanguage();
}

void SettingsPanel::PrevLanguage() {
  const int count = static_cast<int>(dataList.size());
  if (count == 0) {
    engine::Log::Warning("SettingsPanel on " + Owner().Path() + ": the carousel has no languages");
    return;
  }
  // With three languages, position 0 becomes 3 - 1 = 2 and position 2 becomes 1. A position left
  // beyond the end, such as 7, is treated as 3 and so lands on the last entry.
  CurrentLanguageId = (CurrentLanguageId <= 0 || CurrentLanguageId > count ? count : CurrentLanguageId) - 1;
  SetLanguage();
}

// A position outside the list is ignored, which leaves both the shown language and the record as
// they were. The language is applied before the save lookup, so it changes even when it cannot be
// kept.
void SettingsPanel::SetLanguage() {
  if (CurrentLanguageId < 0 || CurrentLanguageId >= static_cast<int>(dataList.size())) return;
  const std::string tag = dataList[static_cast<std::size_t>(CurrentLanguageId)].tag;
  engine::Localization::Get().SetCurrentLanguage(tag);
  SaveController* saves = LoadedSaves("the language is not kept");
  if (saves == nullptr) return;
  saves->SaveData.Language = tag;
  saves->ForceSave(true);
}

// The tag must match exactly, case included, and the first match wins. An absent tag skips the
// loop.
void SettingsPanel::SetLanguage(const std::optional<std::string>& tag) {
  for (std::size_t i = 0; tag && i < dataList.size(); ++i) {
    if (dataList[i].tag != *tag) continue;
    CurrentLanguageId = static_cast<int>(i);
    engine::Localization::Get().SetCurrentLanguage(*tag);
    return;
  }
  // No entry carries it: the first entry, the game's default language, is what shows.
  CurrentLanguageId = 0;
  // Absent and empty tags fall back silently; only a saved tag that the carousel lacks is worth a
  // warning.
  if (tag && !tag->empty())
    engine::Log::Warning("SettingsPanel: the saved language \"" + *tag + "\" is not in the carousel; showing its first entry");
  if (!dataList.empty()) engine::Localization::Get().SetCurrentLanguage(dataList.front().tag);
}

void SettingsPanel::SetVibro() {
  _isVibro = !_isVibro;
  VibroViewChange(_isVibro);
  SaveController* saves = LoadedSaves("the vibration switch is not kept");
  if (saves == nullptr) return;
  saves->SaveData.IsVibro = _isVibro;
  saves->ForceSave(true);
}

// The on and off objects swap at once, while the knob and the fill take kSwitchSeconds to arrive.
void SettingsPanel::VibroViewChange(bool state) {
  // Neither tween is awaited or stopped: a quick second toggle runs its own beside them.
  if (engine::ui::Button* knob = _vibro.Get())
    engine::tween::MoveAnchored(knob->Owner().GetComponent<engine::ui::RectTransform>(), state ? kKnobOn : kKnobOff,
                                kSwitchSeconds);
  if (engine::ui::Slider* fill = _vibroSlider.Get()) engine::tween::SliderValue(fill, state ? 1.0f : 0.0f, kSwitchSeconds);
  if (engine::GameObject* on = _vibroOn.Get()) on->SetActive(state);
  if (engine::GameObject* off = _vibroOff.Get()) off->SetActive(!state);
}

void SettingsPanel::RestorSettings() {
  // Going through the setters updates the record, the device copy and the running audio together.
  // The sliders are not moved here; the next opening sets them from the record.
  SetSound(data.SoundValue);
  SetMusic(data.MusicValue);
  // Shown again, not saved: the record keeps the last language picked with the arrows.
  SetLanguage(data.Language);
  // Back in the live record only; the stored copies keep the toggled value until the next save.
  if (SaveController* saves = LoadedSaves("the vibration switch is not put back")) saves->SaveData.IsVibro = data.IsVibro;
  RequestGame();
}

}  // namespace game
