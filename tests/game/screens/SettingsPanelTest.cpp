/*
 * Drives a hand-built settings panel through its buttons and sliders and checks what reaches the
 * save record, the stored text, the audio sources and the shown language. Boot comes before the
 * first opening, because it loads the record and starts the sound. The table tests then write the
 * live record directly, reopen the panel so that it reads those values, drain the save counter,
 * act, and compare. Requests for another screen are only recorded, so a press on close or approve
 * leaves the panel showing until the test closes it. A second fixture at the end loads a panel
 * from file text instead.
 */
#include "game/screens/SettingsPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/localization/Localization.h"
#include "game/audio/AudioController.h"
#include "game/boot/StartupFixture.h"
#include "game/screens/RegisterScreenComponents.h"
#include "game/screens/UIStateMachine.h"
#include "tests/support/ComponentFileTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

// Ids equal positions here, so this list cannot show which of the two the carousel follows; the
// case that must tell them apart brings its own entries.
const std::vector<LanguageData> kThree = {{"English", "en", 0}, {"Deutsch", "de", 1}, {"Français", "fr", 2}};

// One panel and one save record serve a whole test, so the cases of a table inherit what the
// previous case left behind. That is why each table loop writes the record fields it depends on
// and reopens before checking.
class SettingsPanelTest : public startuptest::StartupFixture {
 protected:
  SettingsPanelTest() {
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    panel_ = testsupport::MakePanel<SettingsPanel>(Eng(), canvas, "Settings", UIState::Setting);
    GameObject* o = &panel_->Owner();
    panel_->_close = testsupport::MakeButton(Eng(), o, "Close", 900, 1700);
    panel_->_approve = testsupport::MakeButton(Eng(), o, "Approve", 540, 300);
    panel_->_musicVolume = MakeSlider(o, "Music", 1500);
    panel_->_soundVolume = MakeSlider(o, "Sound", 1350);
    panel_->_prevLanguage = testsupport::MakeButton(Eng(), o, "Prev", 200, 1150);
    panel_->_nextLanguage = testsupport::MakeButton(Eng(), o, "Next", 880, 1150);
    GameObject* toggle = testsupport::MakeRect(Eng(), o, "Switch", 540, 900, 300, 120);
    panel_->_vibroSlider = MakeSlider(toggle, "Fill", 60);
    // The fill only displays the switch's state: the tests toggle through the knob button and read
    // this slider's value back as 0 or 1.
    panel_->_vibroSlider->SetInteractable(false);
    // The knob starts at the off position; the tests compare its anchored position with kKnobOff
    // and kKnobOn to see which way the switch looks.
    panel_->_vibro = testsupport::MakeButton(Eng(), toggle, "Knob", SettingsPanel::kKnobOff.x,
                                             SettingsPanel::kKnobOff.y, 110, 110);
    panel_->_vibroOn = Eng().CreateObject("On", toggle);
    panel_->_vibroOff = Eng().CreateObject("Off", toggle);
    // A default that a test may replace. The replacement has to be in place before the next
    // opening, since that is when the saved tag is looked up among the entries.
    panel_->dataList = kThree;

    GameObject* audio = Eng().CreateObject("Audio");
    audio_ = audio->AddComponent<AudioController>();
    music_ = audio->AddComponent<audio::AudioSource>();
    effect_ = Eng().CreateObject("Effect", audio)->AddComponent<audio::AudioSource>();
    audio_->_sourceMusic = music_;
    audio_->_sourcesSounds = {effect_};
    panel_->_audioController = audio_;

    // This listener notes the request and closes nothing, which lets a test inspect the panel
    // after close or approve was pressed and count exactly what was asked for.
    UIStateMachine::OnOpenPanel.Add(BindCallable<void(UIState, bool)>(
        this, 1, [this](UIState state, bool additional) { requests_.emplace_back(state, additional); }));
  }

  ui::Slider* MakeSlider(GameObject* parent, const std::string& name, float y) {
    GameObject* s = testsupport::MakeRect(Eng(), parent, name, 540, y, 600, 80);
    testsupport::AddImage(s);
    return s->AddComponent<ui::Slider>();
  }

  // The record loaded and the sound booted, as the start-up leaves them.
  void Boot() {
    LoadSave();
    // The boot's result is not awaited, so the frame run right after it gives the boot the chance
    // to finish before a test looks at the volumes.
    audio_->Boot().Forget();
    Driver().RunFrame();
  }
  void Open() {
    panel_->Open();
    // The extra frame takes the panel past the end of its fade, so that the checks that follow see
    // a finished opening.
    Driver().RunFrames(kFadeFrames + 1);
  }
  void Close() {
    panel_->Close();
    Driver().RunFrames(kFadeFrames + 1);
  }
  // Puts the panel back in the game's hands between cases.
  void Reopen() {
    Close();
    Open();
  }

  // A reference to the live record, not a copy. Writing through it bypasses the panel: nothing is
  // saved or counted, and the panel shows the new value only after it is opened again.
  SaveData& Record() { return saveController_->SaveData; }
  // The text last written to the device, which can differ from the live record: after a cancel the
  // record's vibration flag is back while this text still holds the toggled one.
  std::string Stored() { return prefs.GetString(SaveController::kSaveKey); }
  static std::string Shown() { return Localization::Get().CurrentLanguage(); }
  Vec2 Knob() { return panel_->_vibro->Owner().GetComponent<ui::RectTransform>()->AnchoredPosition(); }

  // Device writes and cloud refreshes since the last call.
  struct Saves {
    int device;
    int cloud;
    bool operator==(const Saves&) const = default;
    // GoogleTest finds this by its name and uses it to print the counts when a comparison fails,
    // instead of raw bytes.
    friend void PrintTo(const Saves& s, std::ostream* os) { *os << s.device << " device, " << s.cloud << " cloud"; }
  };
  // Works by difference against the totals noted at the previous call. With totals of 5 writes and
  // 2 refreshes now and 3 and 2 noted before, it returns {2, 0}. Calling it and ignoring the
  // result drops whatever the setup caused, so the next call counts the action alone.
  Saves TakeSaves() {
    // The difference has to be taken before seen_ moves up to the current totals; the other way
    // round it would be zero every time.
    const Saves now{prefs.stringWrites - seen_.device, cloud.SyncRequests() - seen_.cloud};
    seen_ = {prefs.stringWrites, cloud.SyncRequests()};
    return now;
  }
  // Hands over the recorded requests and leaves the list empty, so a request is seen by one check
  // only and a later check can prove that no further one came.
  std::vector<std::pair<UIState, bool>> TakeRequests() { return std::exchange(requests_, {}); }

  SettingsPanel* panel_ = nullptr;
  AudioController* audio_ = nullptr;
  audio::AudioSource* music_ = nullptr;
  audio::AudioSource* effect_ = nullptr;
  std::vector<std::pair<UIState, bool>> requests_;
  Saves seen_{0, 0};
};

// What both exits ask for: the game state as a plain request, with the additional flag false.
const std::vector<std::pair<UIState, bool>> kBackToGame = {{UIState::Game, false}};

// Cancel writes both volumes even when nothing moved, so two device writes are expected after it
// and no cloud refresh. The values themselves must come through the round trip unchanged,
// including a language that was never chosen, which stays unset although English is shown.
TEST_F(SettingsPanelTest, OpeningThenCancellingWithoutAChangeShowsAndKeepsEverything) {
  struct Case {
    const char* name;
    float music, sound;
    bool vibro;
    std::optional<std::string> language;
    const char* shown;
    int carousel;
  };
  const Case cases[] = {
      {"fresh record", SaveData::kDefaultVolume, SaveData::kDefaultVolume, false, std::nullopt, "en", 0},
      {"chosen settings", 0.25f, 1.0f, true, "fr", "fr", 2},
      {"back to defaults", 0.0f, 0.6f, false, "en", "en", 0},
  };
  Boot();
  // The panel is closed before the first case, so that one opens it; the later cases find it still
  // showing from the previous case and must close it first to make it read the record again.
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record().MusicVolume = c.music;
    Record().SoundVolume = c.sound;
    Record().IsVibro = c.vibro;
    Record().Language = c.language;
    if (first) Open();
    else Reopen();
    first = false;
    TakeSaves();
    EXPECT_FLOAT_EQ(panel_->_musicVolume->Value(), c.music);
    EXPECT_FLOAT_EQ(panel_->_soundVolume->Value(), c.sound);
    EXPECT_EQ(Knob(), c.vibro ? SettingsPanel::kKnobOn : SettingsPanel::kKnobOff);
    EXPECT_FLOAT_EQ(panel_->_vibroSlider->Value(), c.vibro ? 1.0f : 0.0f);
    EXPECT_EQ(panel_->_vibroOn->ActiveSelf(), c.vibro);
    EXPECT_EQ(panel_->_vibroOff->ActiveSelf(), !c.vibro);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(panel_->CurrentLanguageId, c.carousel);
    EXPECT_EQ(TakeSaves(), (Saves{0, 0}));  // showing the values saves nothing

    panel_->_close->Press();
    EXPECT_EQ(TakeRequests(), kBackToGame);
    EXPECT_EQ(TakeSaves(), (Saves{2, 0}));  // each volume once, to the device
    EXPECT_FLOAT_EQ(Record().MusicVolume, c.music);
    EXPECT_FLOAT_EQ(Record().SoundVolume, c.sound);
    EXPECT_EQ(Record().IsVibro, c.vibro);
    EXPECT_EQ(Record().Language, c.language);
    EXPECT_EQ(Shown(), c.shown);
    // The sources are checked as well as the record, because the cancel has to leave the audible
    // volume at the opening values too.
    EXPECT_FLOAT_EQ(music_->Volume(), c.music);
    EXPECT_FLOAT_EQ(effect_->Volume(), c.sound);
  }
}

// The steps build on one another: the approve step checks the values that the slider, language and
// switch steps left behind. Volumes go to the device alone, while language and switch also ask for
// a cloud refresh, hence {1, 0} against {1, 1}.
TEST_F(SettingsPanelTest, EveryChangeIsAppliedAndSavedAtOnceAndApproveSavesNothingMore) {
  Boot();
  Open();
  TakeSaves();
  struct Step {
    const char* name;
    std::function<void()> act;
    Saves saves;
    std::function<void()> check;
  };
  const Step steps[] = {
      {"music slider", [&] { panel_->_musicVolume->SetValue(0.2f); }, {1, 0},
       [&] {
         EXPECT_FLOAT_EQ(Record().MusicVolume, 0.2f);
         EXPECT_FLOAT_EQ(music_->Volume(), 0.2f);
       }},
      // A drag raises a change at every step, and every change is one device write.
      {"sound slider dragged in three steps",
       [&] {
         for (float v : {0.7f, 0.8f, 0.9f}) panel_->_soundVolume->SetValue(v);
       },
       {3, 0},
       [&] {
         EXPECT_FLOAT_EQ(Record().SoundVolume, 0.9f);
         EXPECT_FLOAT_EQ(effect_->Volume(), 0.9f);
         // The comma after 0.9 makes the match end at the number, so a longer value such as 0.95
         // or 0.90001 in the stored text would not pass.
         EXPECT_NE(Stored().find("\"SoundVolume\":0.9,"), std::string::npos) << Stored();
       }},
      {"next language", [&] { panel_->_nextLanguage->Press(); }, {1, 1},
       [&] {
         EXPECT_EQ(Shown(), "de");
         EXPECT_EQ(Record().Language, std::optional<std::string>("de"));
       }},
      {"switch", [&] { panel_->_vibro->Press(); }, {1, 1},
       [&] {
         EXPECT_TRUE(Record().IsVibro);
         EXPECT_TRUE(panel_->_vibroOn->ActiveSelf());
         EXPECT_FALSE(panel_->_vibroOff->ActiveSelf());
       }},
      {"approve", [&] { panel_->_approve->Press(); }, {0, 0},
       [&] {
         EXPECT_EQ(TakeRequests(), kBackToGame);
         EXPECT_FLOAT_EQ(Record().MusicVolume, 0.2f);
         EXPECT_FLOAT_EQ(Record().SoundVolume, 0.9f);
         EXPECT_EQ(Record().Language, std::optional<std::string>("de"));
         EXPECT_TRUE(Record().IsVibro);
         EXPECT_EQ(Shown(), "de");
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    // The saves are taken before the step's own check runs, so they belong to the action alone.
    EXPECT_EQ(TakeSaves(), s.saves);
    s.check();
  }
  // The approve step's check already took the one request, so anything found here would be a
  // second one or one raised by an earlier step.
  EXPECT_TRUE(TakeRequests().empty());
  // The switch's look follows in half a second.
  Driver().RunFrames(kFadeFrames);
  EXPECT_EQ(Knob(), SettingsPanel::kKnobOn);
  EXPECT_FLOAT_EQ(panel_->_vibroSlider->Value(), 1.0f);
}

// From "en" in the list of three, "pnnn" goes from position 0 back to 2, then on to 0, 1 and 2,
// which shows fr, en, de, fr. With a single entry each arrow lands on the same language again, yet
// it still counts as a step and is saved.
TEST_F(SettingsPanelTest, TheCarouselWrapsBothWaysAndSavesEveryStep) {
  struct Case {
    std::vector<LanguageData> entries;
    const char* saved;
    const char* arrows;  // n: next, p: previous
    std::vector<std::string> shown;  // after each arrow
  };
  const Case cases[] = {
      {{{"English", "en", 0}}, "en", "npn", {"en", "en", "en"}},
      {{{"English", "en", 0}, {"Deutsch", "de", 1}}, "en", "nnp", {"de", "en", "de"}},
      {kThree, "en", "pnnn", {"fr", "en", "de", "fr"}},
      {kThree, "fr", "np", {"en", "fr"}},
      // An id that is not the entry's position: the carousel goes by position.
      {{{"English", "en", 0}, {"Deutsch", "de", 2}, {"Français", "fr", 1}}, "de", "n", {"fr"}},
  };
  Boot();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrows + std::string(" from ") + c.saved);
    // The list is swapped while the panel still shows the previous case; the reopening below makes
    // the panel find the saved tag in the new entries.
    panel_->dataList = c.entries;
    Record().Language = c.saved;
    Reopen();
    TakeSaves();
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      (c.arrows[i] == 'n' ? panel_->_nextLanguage : panel_->_prevLanguage)->Press();
      EXPECT_EQ(Shown(), c.shown[i]) << "arrow " << i;
      EXPECT_EQ(Record().Language, std::optional<std::string>(c.shown[i]));
      // CurrentLanguageId is used as an index into the entries. In the case whose ids are 0, 2 and
      // 1, starting at "de" in position 1, next must give "fr" in position 2; following the id 2
      // instead would wrap round to "en".
      EXPECT_EQ(c.entries[static_cast<std::size_t>(panel_->CurrentLanguageId)].tag, c.shown[i]);
      EXPECT_EQ(TakeSaves(), (Saves{1, 1})) << "arrow " << i;
    }
  }
}

// With no entries there is no position to step to, so neither arrow may save, change the language
// or move the index away from 0.
TEST_F(SettingsPanelTest, ArrowsOnAnEmptyCarouselDoNothing) {
  panel_->dataList.clear();
  Boot();
  Record().Language = "de";
  Localization::Get().SetCurrentLanguage("de");  // as the load applied it
  Open();
  EXPECT_EQ(Shown(), "de");
  TakeSaves();
  panel_->_nextLanguage->Press();
  panel_->_prevLanguage->Press();
  EXPECT_EQ(TakeSaves(), (Saves{0, 0}));
  EXPECT_EQ(Shown(), "de");
  EXPECT_EQ(Record().Language, std::optional<std::string>("de"));
  EXPECT_EQ(panel_->CurrentLanguageId, 0);
}

// A missing or empty tag counts as no choice and falls back to the first entry silently, while a
// tag that no entry has, such as "xx", falls back in the same way but logs a warning.
TEST_F(SettingsPanelTest, ASavedLanguageNoEntryCarriesShowsTheFirstEntry) {
  struct Case {
    std::optional<std::string> saved;
    const char* shown;
    int carousel;
    bool warned;
  };
  const Case cases[] = {
      {std::nullopt, "en", 0, false}, {"", "en", 0, false},  {"xx", "en", 0, true},
      {"ru", "en", 0, true},          {"de", "de", 1, false}, {"fr", "fr", 2, false},
  };
  Boot();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.saved));
    // "el" is in no entry, so a correct result afterwards can only come from the opening and not
    // from a language left over from the previous case.
    Localization::Get().SetCurrentLanguage("el");  // whatever showed before
    // Clearing the log ties the warning to this case; otherwise the one from "xx" would still be
    // found when "de" is checked.
    log_.Clear();
    Record().Language = c.saved;
    Reopen();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(panel_->CurrentLanguageId, c.carousel);
    EXPECT_EQ(log_.Contains(LogLevel::Warning, "is not in the carousel; showing its first entry"), c.warned)
        << log_.Dump();
    EXPECT_EQ(Record().Language, c.saved);  // shown, not saved
  }
}

// Each toggle costs one device write and one cloud refresh. An odd number of toggles ends on the
// opposite of the opening value and an even number on the same value, so {true, 1} stores false
// while the cancel sets the live flag back to true.
TEST_F(SettingsPanelTest, TheSwitchIsSavedAtEachToggleAndCancelPutsTheFlagBackUnsaved) {
  struct Case {
    bool atOpening;
    int toggles;
  };
  const Case cases[] = {{false, 1}, {false, 2}, {true, 1}, {true, 2}};
  Boot();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.atOpening ? "on" : "off") << ", toggled " << c.toggles);
    Record().IsVibro = c.atOpening;
    Reopen();
    TakeSaves();
    for (int i = 0; i < c.toggles; ++i) panel_->_vibro->Press();
    EXPECT_EQ(TakeSaves(), (Saves{c.toggles, c.toggles}));
    const bool toggled = c.toggles % 2 == 1 ? !c.atOpening : c.atOpening;
    const std::string stored = std::string("\"IsVibro\":") + (toggled ? "true" : "false");
    EXPECT_NE(Stored().find(stored), std::string::npos) << Stored();

    panel_->_close->Press();
    // The live record is back; the stored copy keeps what the last toggle saved (the cancel's
    // volume saves wrote it before the flag went back).
    EXPECT_EQ(Record().IsVibro, c.atOpening);
    EXPECT_NE(Stored().find(stored), std::string::npos) << Stored();
    EXPECT_EQ(TakeSaves(), (Saves{2, 0}));
    // The switch keeps its look until the next opening reloads it.
    Driver().RunFrames(kFadeFrames);
    EXPECT_EQ(Knob(), toggled ? SettingsPanel::kKnobOn : SettingsPanel::kKnobOff);
    EXPECT_EQ(panel_->_vibroOn->ActiveSelf(), toggled);
  }
}

// Cancel treats the language differently from the switch: the display and the index return to the
// opening entry, but the record keeps "de". The next opening reads the record and therefore shows
// "de" again.
TEST_F(SettingsPanelTest, CancelShowsTheOpeningLanguageAndKeepsTheSavedChoice) {
  Boot();
  Record().Language = "en";
  Open();
  panel_->_nextLanguage->Press();
  EXPECT_EQ(Shown(), "de");
  panel_->_close->Press();
  EXPECT_EQ(Shown(), "en");
  EXPECT_EQ(panel_->CurrentLanguageId, 0);
  EXPECT_EQ(Record().Language, std::optional<std::string>("de"));
  EXPECT_NE(Stored().find("\"Language\":\"de\""), std::string::npos) << Stored();
  Reopen();
  EXPECT_EQ(Shown(), "de");
  EXPECT_EQ(panel_->CurrentLanguageId, 1);
}

// Closing must remove the panel's listeners from the five buttons and stop the sliders from
// reaching the record. A listener left behind would show up as a save, a changed record or a
// second request.
TEST_F(SettingsPanelTest, AfterClosingClicksAndSliderMovesDoNothing) {
  Boot();
  Open();
  panel_->_approve->Press();
  Close();
  // A copy, unlike the reference Record() returns, so it keeps the values from before the presses
  // for the comparison below.
  const SaveData before = Record();
  TakeSaves();
  for (ui::Button* button : {panel_->_close.Get(), panel_->_approve.Get(), panel_->_nextLanguage.Get(),
                             panel_->_prevLanguage.Get(), panel_->_vibro.Get()}) {
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u) << button->Owner().Name();
    button->Press();
  }
  panel_->_musicVolume->SetValue(0.1f);
  panel_->_soundVolume->SetValue(0.9f);
  EXPECT_EQ(TakeSaves(), (Saves{0, 0}));
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(Shown(), "en");
  EXPECT_EQ(TakeRequests(), kBackToGame);  // the approve only
}

// Out-of-range volumes end at the nearest limit: 7 becomes 1 and -3 becomes 0. NaN has no nearest
// limit and is expected as 0, while 0.35 is in range and passes unchanged.
TEST_F(SettingsPanelTest, StoredVolumesOutsideTheSlidersComeBackInsideAndReachTheSoundClamped) {
  struct Case {
    float stored;
    float shown;
    const char* saved;
  };
  const Case cases[] = {{7.0f, 1.0f, "1.0"},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f, "0.0"},
                        {-3.0f, 0.0f, "0.0"},
                        {0.35f, 0.35f, "0.35"}};
  Boot();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Record().MusicVolume = c.stored;
    Record().SoundVolume = c.stored;
    // Applied before the reopening, while the record still holds the raw value, so this checks the
    // limit on the audio side separately from the one on the sliders.
    audio_->UpdateVolumes();
    EXPECT_FLOAT_EQ(music_->Volume(), c.shown);
    EXPECT_FLOAT_EQ(effect_->Volume(), c.shown);
    Reopen();
    EXPECT_FLOAT_EQ(panel_->_musicVolume->Value(), c.shown);
    EXPECT_FLOAT_EQ(panel_->data.MusicValue, c.shown);
    EXPECT_FLOAT_EQ(panel_->data.SoundValue, c.shown);
    // Cancel saves what the sliders showed.
    panel_->_close->Press();
    EXPECT_FLOAT_EQ(Record().MusicVolume, c.shown);
    EXPECT_NE(Stored().find(std::string("\"MusicVolume\":") + c.saved + ",\"SoundVolume\":" + c.saved + ","),
              std::string::npos)
        << Stored();
  }
}

// A second opening must neither add listeners nor read the record again. Reading it again would
// replace the buffered opening volume with 0.3.
TEST_F(SettingsPanelTest, OpeningAPanelAlreadyShowingChangesNothing) {
  Boot();
  Open();
  panel_->_musicVolume->SetValue(0.3f);
  TakeSaves();
  panel_->Open();
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_EQ(TakeSaves(), (Saves{0, 0}));
  EXPECT_FLOAT_EQ(panel_->data.MusicValue, SaveData::kDefaultVolume);  // the first opening's buffer
  EXPECT_EQ(panel_->_close->OnClick().ListenerCount(), 1u);
}

// Builds panels from file text through the component registry, so the screen components have to be
// registered before a test loads anything.
class SettingsPanelFileTest : public testsupport::ComponentFileTest {
 protected:
  SettingsPanelFileTest() { RegisterScreenComponents(registry_); }
};

// Only entry 1 is reported, since its id 2 differs from its position. Entry 2 has the same id 2,
// but that matches its position, so sharing an id is not reported by itself.
TEST_F(SettingsPanelFileTest, AnEntryWhoseIdIsNotItsPositionIsReportedAtLoad) {
  auto loaded = Load(R"({"type": "SettingsPanel", "fields": {"State": "Setting", "dataList": [
      {"Name": "English", "tag": "en", "id": 0}, {"Name": "Deutsch", "tag": "de", "id": 2},
      {"Name": "Français", "tag": "fr", "id": 2}]}})");
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  const auto* panel = loaded.Value()->GetComponent<SettingsPanel>();
  ASSERT_EQ(panel->dataList.size(), 3u);
  EXPECT_EQ(panel->dataList[1].id, 2);  // kept as authored
  EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                            "dataList[1] (\"de\") has id 2, not its position 1; the carousel uses the position"))
      << log_.Dump();
  EXPECT_FALSE(log_.Contains(LogLevel::Warning, "dataList[2]")) << log_.Dump();
  EXPECT_FALSE(log_.Contains(LogLevel::Warning, "dataList[0]")) << log_.Dump();
}

}  // namespace
