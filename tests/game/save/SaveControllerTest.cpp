/*
 * Drives a SaveController frame by frame through loading, reconciling, saving and uploading, with
 * a clock and a cloud that the tests set themselves. A test puts texts into prefs and cloud first,
 * because the load reads them, then boots the controller through BootSave or LoadSave, and after
 * that edits SaveData and calls ForceSave. Results are read back from the preference keys, the
 * cloud's two views and the log. Most expected texts are made with the game's own writer, so the
 * tests here depend on which record was stored and not on the details of the format.
 */
#include "game/save/SaveController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "tests/game/boot/StartupFixture.h"

using engine::LogLevel;
using game::DateTime;
using game::SaveController;
using game::SaveData;
using platform::CloudSyncOutcome;
using startuptest::StartupFixture;

namespace {

// A record of an install first launched, and last saved, that many minutes before the fixed now.
struct Copy {
  // Written as CurrentLevel, which lets a test tell from the loaded record which copy it came
  // from.
  int level;
  // May be negative for an install younger than now: -10 means a first launch ten minutes in the
  // future.
  double firstLaunchMinutesAgo;
  double lastSaveMinutesAgo;
};

// The using declaration keeps the base class's TextOf visible. Without it the overload for Copy
// would hide the base's, and calls that pass a SaveData would not compile.
class SaveFixture : public StartupFixture {
 protected:
  using StartupFixture::TextOf;
  // Takes fractions of a minute, so 0.5 is 30 seconds. The cast to the clock's own duration drops
  // what is finer than one of its ticks.
  engine::WallTime MinutesAgo(double minutes) {
    return clock_->Now() -
           std::chrono::duration_cast<engine::WallTime::duration>(std::chrono::duration<double, std::ratio<60>>(minutes));
  }
  // Both dates are counted back from the clock at the time of the call, so a text made before the
  // clock is advanced differs from one made after it. The level map is created empty, which writes
  // it as {} and not as null.
  std::string TextOf(const Copy& copy) {
    SaveData data(*clock_);
    data.CurrentLevel = copy.level;
    data.LevelsStatus.emplace();
    data.FirstLaunchDate = DateTime::FromInstant(MinutesAgo(copy.firstLaunchMinutesAgo), *clock_);
    data.LastSaveDate = DateTime::FromInstant(MinutesAgo(copy.lastSaveMinutesAgo), *clock_);
    return game::SaveDataText::Write(data);
  }
  // Boots the controller between frames and answers the frame in which it asks the cloud.
  std::int64_t BootSave() {
    // A test may have added the controller already, and a second one would not load.
    if (saveController_ == nullptr) AddSaveController();
    saveController_->Boot().Forget();
    return Frame() + 1;  // the base delay of 0 ends on the next frame
  }
};

// --- Loading: the cloud answers and the deadline -------------------------------------------------

struct LoadCase {
  const char* name;
  CloudSyncOutcome outcome;
  int syncMs;
  const char* cloudText;   // under "CrashData"; none when null
  const char* deviceText;  // under "Save"; none when null
  // An answer from the cloud is followed by 500 ms: a failure at 100 loads at 600, a copy at 200
  // loads at 700. An empty cloud text loads at once, at 200. Otherwise the deadline at 7000
  // decides.
  std::int64_t loadMs;     // from the cloud request to the load
  int level;               // CurrentLevel of the loaded record
  const char* statusLine;  // the information line, or none
  bool keptUnreadable;     // the device text went to "Save.unreadable"
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// The level numbers 11 and 22 differ from each other and from a fresh record's 1, so CurrentLevel
// alone shows which source was loaded.
constexpr const char* kDevice11 = R"({"CurrentLevel":11,"LevelsStatus":{"4":{"CompletedCount":1,"SkipCount":0}}})";
constexpr const char* kCloud22 = R"({"CurrentLevel":22,"LevelsStatus":{}})";
// Cut off after the colon of LevelsStatus, so the value is absent and the object is never closed.
// The level 11 before the cut must not be taken over.
constexpr const char* kBroken = R"({"CurrentLevel":11,"LevelsStatus":)";

class LoadTest : public SaveFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, LoadsOnceAndRaisesTheEvents) {
  const LoadCase& c = GetParam();
  // Cloud and device are set up before the boot, because the load works with what it finds there.
  cloud.Settings() = {c.outcome, c.syncMs};
  if (c.cloudText != nullptr) cloud.Seed(game::CloudController::FileName, c.cloudText);
  if (c.deviceText != nullptr) prefs.SetString(SaveController::kSaveKey, c.deviceText);
  int loadedEvents = 0;
  std::vector<bool> blockerStates;
  // Both handlers are added before the boot, so an event raised too early or twice would be
  // counted too.
  SaveController::OnSaveLoaded.Add(engine::BindCallable<void()>(this, 1, [&] { ++loadedEvents; }));
  game::LoaderBlocker::OnSetBlockerState.Add(
      engine::BindCallable<void(bool)>(this, 2, [&](bool visible) { blockerStates.push_back(visible); }));

  const std::int64_t request = BootSave();
  ASSERT_TRUE(Driver().RunUntil([&] { return saveController_->IsLoaded(); }, 1000)) << log_.Dump();
  // Compared in whole frames and for equality: a load one frame early fails as much as one that is
  // late.
  EXPECT_EQ(Frame() - request, Frames(c.loadMs)) << log_.Dump();
  EXPECT_EQ(saveController_->SaveData.CurrentLevel, c.level);
  ASSERT_TRUE(saveController_->SaveData.LevelsStatus.has_value());
  EXPECT_EQ(loadedEvents, 1);
  // One single call with false: the blocker is taken away once and not shown again in between.
  EXPECT_EQ(blockerStates, std::vector<bool>{false});

  // A late answer changes nothing and is not logged.
  Driver().RunForMs(10000);
  EXPECT_EQ(loadedEvents, 1);
  // Counted after ten more seconds, so a line logged by an answer that comes after the load would
  // show up here. The spelling Cload belongs to the logged text and has to match it.
  EXPECT_EQ(log_.Count(LogLevel::Info, "Cload data load status is"), c.statusLine != nullptr ? 1 : 0) << log_.Dump();
  if (c.statusLine != nullptr) {
    EXPECT_TRUE(log_.Contains(LogLevel::Info, c.statusLine));
  }
  EXPECT_EQ(prefs.HasKey(SaveController::kUnreadableKey), c.keptUnreadable);
  if (c.keptUnreadable) {
    // The text is kept byte for byte, not repaired or written anew.
    EXPECT_EQ(prefs.GetString(SaveController::kUnreadableKey), c.deviceText);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "the device copy under preference key \"Save\" is not valid JSON"));
  }
}

// LateCloudCopyIsIgnored answers at 6600, and 500 ms more would be 7100, past the deadline at
// 7000, so the device copy loads. An unreadable cloud copy leaves no status line and waits for the
// deadline, though it arrived at 200. An unreadable device copy is set aside even when the cloud
// copy wins and the device text would not have been used.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadTest,
    ::testing::Values(
        LoadCase{"FirstRunSyncFails", CloudSyncOutcome::Fail, 100, nullptr, nullptr, 600, 1,
                 "Cload data load status is NotAuthored", false},
        LoadCase{"FirstRunSyncNeverCompletes", CloudSyncOutcome::Never, 0, nullptr, nullptr, 7000, 1, nullptr, false},
        LoadCase{"EmptyCloudTextAnswersAtOnce", CloudSyncOutcome::Succeed, 200, "", kDevice11, 200, 11,
                 "Cload data load status is NoData", false},
        LoadCase{"ReinstallTakesTheCloudCopy", CloudSyncOutcome::Succeed, 200, kCloud22, nullptr, 700, 22,
                 "Cload data load status is Succeeded", false},
        LoadCase{"LateCloudCopyIsIgnored", CloudSyncOutcome::Succeed, 6600, kCloud22, kDevice11, 7000, 11, nullptr,
                 false},
        LoadCase{"UnreadableCloudCopyWaitsForTheDeadline", CloudSyncOutcome::Succeed, 200, kBroken, kDevice11, 7000, 11,
                 nullptr, false},
        LoadCase{"UnreadableDeviceCopyLoadsAFreshRecord", CloudSyncOutcome::Fail, 100, nullptr, kBroken, 600, 1,
                 "Cload data load status is NotAuthored", true},
        LoadCase{"UnreadableDeviceCopyAtTheDeadline", CloudSyncOutcome::Never, 0, nullptr, kBroken, 7000, 1, nullptr,
                 true},
        LoadCase{"UnreadableDeviceCopyLosesToTheCloudCopy", CloudSyncOutcome::Succeed, 200, kCloud22, kBroken, 700, 22,
                 "Cload data load status is Succeeded", true}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, FreshRecordOnAFirstRun) {
  cloud.Settings() = {CloudSyncOutcome::Fail, 0};
  LoadSave();
  // The constructor takes FirstLaunchDate from the clock, so the expected record is built from
  // clock_ too. It leaves the level map null, while the load leaves an empty one, hence the
  // emplace.
  SaveData expected(*clock_);
  expected.LevelsStatus.emplace();
  EXPECT_EQ(saveController_->SaveData, expected);  // level 1, "Base", volumes 0.6, FirstLaunchDate now
}

TEST_F(SaveFixture, UnreadableDeviceCopyIsKeptPastTheFirstSave) {
  prefs.SetString(SaveController::kSaveKey, kBroken);
  cloud.Settings() = {CloudSyncOutcome::Fail, 0};
  LoadSave();
  // This save replaces the broken text under the save key, after which the copy under
  // kUnreadableKey is the one place that still holds it.
  saveController_->ForceSave(false);
  EXPECT_EQ(prefs.GetString(SaveController::kSaveKey), TextOf(saveController_->SaveData));
  EXPECT_EQ(prefs.GetString(SaveController::kUnreadableKey), kBroken);
}

TEST_F(SaveFixture, UnreadableDeviceCopiesAreKeptThreeDeep) {
  // A second bad copy used to write over the first under "Save.unreadable".
  prefs.SetString("Save.unreadable", "older");
  // The three slots are full, so each text has to move down one place: "older" goes to .2, "oldest
  // kept" to .3, and "dropped" falls off the end. A fourth key must not appear. The moves have to
  // run from the last slot up, or one text would overwrite the next.
  prefs.SetString("Save.unreadable.2", "oldest kept");
  prefs.SetString("Save.unreadable.3", "dropped");
  prefs.SetString(SaveController::kSaveKey, kBroken);
  cloud.Settings() = {CloudSyncOutcome::Fail, 0};
  LoadSave();
  EXPECT_EQ(prefs.GetString("Save.unreadable"), kBroken);
  EXPECT_EQ(prefs.GetString("Save.unreadable.2"), "older");
  EXPECT_EQ(prefs.GetString("Save.unreadable.3"), "oldest kept");
  EXPECT_FALSE(prefs.HasKey("Save.unreadable.4"));
}

struct UnwritableCase {
  const char* name;
  // Changes the live record in place, so the test has to put the old one back before the next
  // case.
  std::function<void(SaveData&)> spoil;
  const char* reason;
};

TEST_F(SaveFixture, ARecordItsReaderWouldRefuseIsNotWrittenOverTheLastGoodCopy) {
  cloud.Settings() = {CloudSyncOutcome::Fail, 0};
  LoadSave();
  saveController_->SaveData.CurrentMoney = 40;
  saveController_->ForceSave(false);
  // Taken after a successful save with 40 coins, this is the text that both refused saves must
  // leave untouched.
  const std::string good = prefs.GetString(SaveController::kSaveKey);
  const std::vector<UnwritableCase> cases = {
      {"over 1 MiB", [](SaveData& d) { d.Language = std::string(game::SaveDataText::kMaxTextBytes, 'x'); },
       "bytes long, over the limit of 1048576"},
      {"a slot outside the twelve",
       [](SaveData& d) { d.CurrentCustomPartialKeys.emplace().emplace_back(static_cast<game::CustomType>(42), "Base"); },
       "CurrentCustomPartialKeys holds slot 42, which is not a slot (0 to 11)"},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the refusal logged for the first one cannot satisfy the checks of
    // the second.
    log_.Clear();
    // Despite its name this holds the record from before c.spoil runs, and it is assigned back at
    // the end of the round. The first case fills Language with 1048576 characters, which reaches
    // the limit before the rest of the record is added.
    SaveData spoilt = saveController_->SaveData;
    c.spoil(saveController_->SaveData);
    saveController_->ForceSave(false);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, c.reason)) << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "not saved, the last good copy is kept")) << log_.Dump();
    EXPECT_EQ(prefs.GetString(SaveController::kSaveKey), good);
    ASSERT_TRUE(game::SaveDataText::Read(good, *clock_).data);
    saveController_->SaveData = spoilt;
  }
}

TEST_F(SaveFixture, SecondControllerDoesNothingAfterItsDelay) {
  LoadSave();
  game::SaveController* first = saveController_;
  auto* second = Eng().CreateObject("Second")->AddComponent<SaveController>();
  second->Boot().Forget();
  // Ten seconds pass the load deadline of 7000 ms, so a second load, had one begun, would be over
  // by now.
  Driver().RunForMs(10000);
  EXPECT_TRUE(second->IsBooted);
  EXPECT_FALSE(second->IsLoaded());
  EXPECT_EQ(SaveController::instance.Get(), first);
}

// --- Reconciliation ------------------------------------------------------------------------------

struct ReconcileCase {
  const char* name;
  std::optional<Copy> device;
  Copy cloudCopy;
  // The level of the copy expected to win. In the cases below, 1 is the device's and 2 the
  // cloud's.
  int winner;
};
void PrintTo(const ReconcileCase& c, std::ostream* os) { *os << c.name; }

class ReconcileTest : public SaveFixture, public ::testing::WithParamInterface<ReconcileCase> {};

TEST_P(ReconcileTest, PicksTheWinner) {
  const ReconcileCase& c = GetParam();
  if (c.device) prefs.SetString(SaveController::kSaveKey, TextOf(*c.device));
  cloud.Seed(game::CloudController::FileName, TextOf(c.cloudCopy));
  LoadSave();
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Cload data load status is Succeeded"));
  EXPECT_EQ(saveController_->SaveData.CurrentLevel, c.winner);
}

// First launches at most one minute apart count as the same install, and the later save wins, with
// a tie going to the cloud. Otherwise the older install wins, whenever it was saved: a device
// install of 90 minutes loses to one of 100, though it was saved 1 minute ago and the other 50. In
// the last case both ages round to the float 16777218, so the later save decides. In double
// precision the cloud's install would be the older one and would win.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReconcileTest,
    ::testing::Values(
        ReconcileCase{"NoDeviceCopy", std::nullopt, {2, 600, 599}, 2},
        ReconcileCase{"SameInstallDeviceSavedLater", Copy{1, 100, 1}, {2, 100.5, 5}, 1},
        ReconcileCase{"SameInstallCloudSavedLater", Copy{1, 100, 5}, {2, 100.5, 1}, 2},
        ReconcileCase{"SameInstallEqualSavesGoToTheCloud", Copy{1, 100, 2}, {2, 100, 2}, 2},
        ReconcileCase{"ExactlyOneMinuteIsTheSameInstall", Copy{1, 101, 1}, {2, 100, 5}, 1},
        ReconcileCase{"YoungerDeviceInstallLoses", Copy{1, 90, 1}, {2, 100, 50}, 2},
        ReconcileCase{"OlderDeviceInstallWins", Copy{1, 110, 50}, {2, 100, 1}, 1},
        // Ages of some 32 years: 1.5 minutes apart in double precision, the same float.
        ReconcileCase{"AgesComparedInSinglePrecision", Copy{1, 16777217.1, 1}, {2, 16777218.6, 5}, 1}),
    [](const ::testing::TestParamInfo<ReconcileCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, ReconciledWinnerWithoutALevelMapGetsAnEmptyOne) {
  // A null member is readable, so this copy wins, and the loader has to supply the map.
  cloud.Seed(game::CloudController::FileName, R"({"CurrentLevel":5,"LevelsStatus":null})");
  LoadSave();
  ASSERT_TRUE(saveController_->SaveData.LevelsStatus.has_value());
  EXPECT_TRUE(saveController_->SaveData.LevelsStatus->Empty());
  saveController_->ForceSave(false);
  EXPECT_NE(prefs.GetString(SaveController::kSaveKey).find(R"("LevelsStatus":{})"), std::string::npos);
}

// --- Saving and the upload guard -----------------------------------------------------------------

TEST_F(SaveFixture, ForceSaveBeforeTheRecordHasLoadedWritesNothing) {
  AddSaveController();
  saveController_->ForceSave(true);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "ForceSave before the saved record has loaded"));
  // The refusal comes before both halves of the save: no preference is written, and no
  // synchronisation is requested although the upload was asked for.
  EXPECT_EQ(prefs.stringWrites, 0);
  EXPECT_EQ(cloud.SyncRequests(), 0);
}

TEST_F(SaveFixture, DeviceOnlySaveStampsAndWritesAtOnce) {
  LoadSave();
  // Loading makes requests of its own, so the count is taken here and compared after the save.
  const int syncs = cloud.SyncRequests();
  // Moves the clock so that the new stamp differs from one taken during the load.
  clock_->Advance(std::chrono::minutes(3));
  saveController_->SaveData.MusicVolume = 0.25f;
  saveController_->ForceSave(false);
  EXPECT_EQ(saveController_->SaveData.LastSaveDate, DateTime::Now(*clock_));
  // Checked before another frame runs, which shows that the write happens inside ForceSave and
  // does not wait for the driver.
  EXPECT_EQ(prefs.GetString(SaveController::kSaveKey), TextOf(saveController_->SaveData));
  Driver().RunForMs(2000);
  EXPECT_EQ(cloud.SyncRequests(), syncs);
}

struct UploadCase {
  const char* name;
  bool signedIn;
  CloudSyncOutcome outcome;
  std::optional<double> cloudFirstLaunchMinutesAgo;  // the cloud copy's install; the live one is now
  // Used when no first launch is given. With both absent the cloud stays empty.
  const char* cloudText;                             // instead of a copy
  bool uploaded;
};
void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.name; }

class UploadGuardTest : public SaveFixture, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadGuardTest, UploadsOnlyOverTheSameOrAYoungerInstall) {
  const UploadCase& c = GetParam();
  store.SetSignedIn(c.signedIn);
  LoadSave();
  std::string before;
  if (c.cloudFirstLaunchMinutesAgo) before = TextOf(Copy{9, *c.cloudFirstLaunchMinutesAgo, 0});
  else if (c.cloudText != nullptr) before = c.cloudText;
  // Seeded after the load. Before it, an older cloud copy would win the reconciliation and become
  // the live record, and there would be no different install left to guard against.
  if (!before.empty()) cloud.Seed(game::CloudController::FileName, before);
  // The outcome changes after the load for the same reason: the load itself must not see the
  // failure.
  cloud.Settings().syncOutcome = c.outcome;

  // Puts the coming LastSaveDate one second past that of the seeded copy.
  clock_->Advance(std::chrono::seconds(1));
  saveController_->SaveData.CurrentMoney = 40;
  saveController_->ForceSave(true);
  Driver().RunForMs(2000);

  // The local view shows an upload even when its own synchronisation fails.
  const std::string expected = c.uploaded ? TextOf(saveController_->SaveData) : before;
  // A missing copy reads as an empty string, which equals an empty before, so one comparison
  // covers an upload, a kept copy and no copy.
  EXPECT_EQ(cloud.GetString(game::CloudController::FileName).value_or(""), expected) << log_.Dump();
  const auto& side = cloud.CloudSide();
  auto it = side.find(game::CloudController::FileName);
  // The cloud's own side is checked as well, since the local view could hold a text that never got
  // there.
  EXPECT_EQ(it != side.end() ? it->second : "", expected);
}

// The live install was first launched now, so 0.5 minutes is the same install, -10 a younger one
// that may be overwritten, and 10 an older one that must stay. A failed synchronisation stops the
// upload even when no copy is seen, and a copy that cannot be read is not replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadGuardTest,
    ::testing::Values(UploadCase{"NoCloudCopy", true, CloudSyncOutcome::Succeed, std::nullopt, nullptr, true},
                      UploadCase{"SameInstall", true, CloudSyncOutcome::Succeed, 0.5, nullptr, true},
                      UploadCase{"YoungerInstall", true, CloudSyncOutcome::Succeed, -10.0, nullptr, true},
                      UploadCase{"OlderInstall", true, CloudSyncOutcome::Succeed, 10.0, nullptr, false},
                      UploadCase{"SynchronisationFailed", true, CloudSyncOutcome::Fail, 10.0, nullptr, false},
                      UploadCase{"SynchronisationFailedWithoutACopy", true, CloudSyncOutcome::Fail, std::nullopt,
                                 nullptr, false},
                      UploadCase{"UnreadableCloudCopy", true, CloudSyncOutcome::Succeed, std::nullopt, "{oops", false},
                      UploadCase{"NotSignedIn", false, CloudSyncOutcome::Succeed, std::nullopt, nullptr, false}),
    [](const ::testing::TestParamInfo<UploadCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, AfterAFailedSynchronisationTheNextSaveUploads) {
  store.SetSignedIn(true);
  LoadSave();
  cloud.Settings().syncOutcome = CloudSyncOutcome::Fail;
  saveController_->ForceSave(true);
  Driver().RunForMs(2000);
  EXPECT_FALSE(cloud.GetString(game::CloudController::FileName).has_value());
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "the cloud could not be reached"));

  cloud.Settings().syncOutcome = CloudSyncOutcome::Succeed;
  saveController_->SaveData.SoundVolume = 0.5f;
  saveController_->ForceSave(false);  // a volume: the device copy only
  // Sends the whole record as it is now, so the volume saved on the device just before goes up
  // with it.
  saveController_->ForceSave(true);
  Driver().RunForMs(2000);
  const auto uploaded = cloud.CloudSide().find(game::CloudController::FileName);
  ASSERT_NE(uploaded, cloud.CloudSide().end());
  EXPECT_EQ(uploaded->second, TextOf(saveController_->SaveData));
  EXPECT_NE(uploaded->second.find(R"("SoundVolume":0.5)"), std::string::npos);
}

TEST_F(SaveFixture, OverlappingSavesUploadTheLatestState) {
  store.SetSignedIn(true);
  LoadSave();
  saveController_->SaveData.CurrentMoney = 1;
  saveController_->ForceSave(true);
  // One frame lets the first save get under way without giving it the time to finish, so the
  // second one overlaps it.
  Driver().RunFrame();
  saveController_->SaveData.CurrentMoney = 2;
  saveController_->ForceSave(true);
  Driver().RunForMs(3000);
  const auto uploaded = cloud.CloudSide().find(game::CloudController::FileName);
  ASSERT_NE(uploaded, cloud.CloudSide().end());
  // The full text is compared, so an upload of the first state, with 1 coin, ending last would
  // fail here.
  EXPECT_EQ(uploaded->second, TextOf(saveController_->SaveData));
}


// --- The saved language ------------------------------------------------------------------------

struct LanguageCase {
  const char* name;
  // Pasted into the record as it stands, so a string carries its own quotes and null has none.
  const char* member;  // the Language member's JSON
  const char* shown;   // the terms' language when the record has loaded
  bool warned;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class SavedLanguageTest : public SaveFixture, public ::testing::WithParamInterface<LanguageCase> {};

// The player's choice holds from the first screen: it is applied before OnSaveLoaded boots anyone.
TEST_P(SavedLanguageTest, IsAppliedWhenTheRecordLoadsBeforeAnyBooter) {
  const LanguageCase& c = GetParam();
  prefs.SetString(SaveController::kSaveKey, std::string(R"({"LevelsStatus":{},"Language":)") + c.member + "}");
  std::string atLoad;
  // Notes the language from within the event. Reading it only after LoadSave could not tell
  // whether it was applied before or after the other handlers ran.
  SaveController::OnSaveLoaded.Add(
      engine::BindCallable<void()>(this, 1, [&] { atLoad = engine::Localization::Get().CurrentLanguage(); }));
  LoadSave();
  EXPECT_EQ(atLoad, c.shown);
  EXPECT_EQ(engine::Localization::Get().CurrentLanguage(), c.shown);
  EXPECT_EQ(log_.Contains(LogLevel::Warning, "unknown language code"), c.warned) << log_.Dump();
}

// A null and an empty language fall back to English silently. An unknown code falls back too but
// leaves a warning.
INSTANTIATE_TEST_SUITE_P(Cases, SavedLanguageTest,
                         ::testing::Values(LanguageCase{"None", "null", "en", false},
                                           LanguageCase{"Empty", "\"\"", "en", false},
                                           LanguageCase{"Unknown", "\"xx\"", "en", true},
                                           LanguageCase{"German", "\"de\"", "de", false},
                                           LanguageCase{"Greek", "\"el\"", "el", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
