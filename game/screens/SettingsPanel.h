#pragma once
// The settings panel, laid over the game by the in-game bar's settings button (an additional
// Setting request). Two volume sliders, a language carousel and a vibration switch; every change
// is applied and saved at once: the volumes to the device only (one save per slider change, a
// drag included), the language and the switch with the cloud copy. Approve returns to the game
// keeping everything; the close button cancels: the volumes of the opening are put back and
// saved, the language of the opening is shown again (the saved choice stays the last one picked,
// so the next opening and the next run show it) and the switch's flag of the opening goes back
// into the record without a save.
//
// A saved language that no carousel entry carries (none, empty, unknown) shows the carousel's
// first entry, the game's default language. Level objects ask OnSettingsOpened before they answer
// a tap.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/screens/BasePanel.h"
#include "game/screens/BufferData.h"
#include "game/screens/LanguageData.h"

namespace game {

class AudioController;
struct SaveData;

class SettingsPanel : public BasePanel {
 public:
  using SettinhsOpened = engine::Delegate<bool()>;
  // Answers IsOpen once the panel has been active for a frame; no listener before that.
  static inline SettinhsOpened OnSettingsOpened;

  // The switch's knob, on and off (anchored positions), and how long its tweens take.
  static constexpr engine::Vec2 kKnobOn{70.0f, 10.0f};
  static constexpr engine::Vec2 kKnobOff{-90.0f, 5.0f};
  static constexpr float kSwitchSeconds = 0.5f;

  // Authored.
  engine::Handle<engine::ui::Button> _close;    // cancel
  engine::Handle<engine::ui::Button> _approve;  // keep the changes
  engine::Handle<engine::ui::Slider> _musicVolume;
  engine::Handle<engine::ui::Slider> _soundVolume;
  engine::Handle<engine::ui::Button> _nextLanguage;
  engine::Handle<engine::ui::Button> _prevLanguage;
  engine::Handle<AudioController> _audioController;
  // The carousel, in its order.
  std::vector<LanguageData> dataList;
  // The switch's state, reloaded from the record at every opening.
  bool _isVibro = false;
  // The switch: its own rectangle is the knob that moves.
  engine::Handle<engine::ui::Button> _vibro;
  // Shown while the switch is on, and while it is off.
  engine::Handle<engine::GameObject> _vibroOn;
  engine::Handle<engine::GameObject> _vibroOff;
  // The switch's fill, driven between 0 and 1.
  engine::Handle<engine::ui::Slider> _vibroSlider;

  // The values of the latest opening.
  BufferData data;
  // Position in dataList of the language the carousel shows.
  int CurrentLanguageId = 0;

  void Start() override;
  // Unwires the controls, then fades out.
  engine::Task<> Close() override;
  // Wires the controls, shows the record's values and fills the buffer, then fades in. Does
  // nothing to a panel that is already showing (or still fading out).
  engine::Task<> Open() override;

 private:
  bool CheckOpen();
  void Approve();
  void SetMusic(float value);
  void SetSound(float value);
  // Into the record, saved to the device, and on to the sound.
  void SetVolume(float SaveData::*volume, float value);
  void NextLanguage();
  void PrevLanguage();
  // Applies and saves the entry at CurrentLanguageId.
  void SetLanguage();
  // Shows a language without saving it.
  void SetLanguage(const std::optional<std::string>& tag);
  void SetVibro();
  void VibroViewChange(bool state);
  void RestorSettings();
  void RequestGame();
};

}  // namespace game
