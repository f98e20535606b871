/*
 * Chooses which copy of the saved record becomes the live one, then writes that record back to the
 * device and the cloud. After Boot registers the controller, the cloud answer and a deadline race,
 * and isReady lets only the first of them decide. Both paths end in MakeLive, which sets loaded_;
 * until then ForceSave refuses to write. An upload is preceded by a fresh fetch, because the cloud
 * may hold an older install's copy. Code that resumes after a wait goes through a handle, since
 * the controller may have been destroyed meanwhile.
 */
#include "game/save/SaveController.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Scheduler.h"
#include "game/boot/LoaderBlocker.h"
#include "game/save/CloudController.h"
#include "game/save/SaveDataText.h"

namespace game {
namespace {

const auto kReset = engine::StaticReset::Register([] { SaveController::instance.Reset(); });

// Two copies more than a minute apart in first launch come from different installs. The ages are
// compared in single precision, as the record has always done.
bool DifferentInstalls(double ageAMinutes, double ageBMinutes) {
  // Ages of 10 and 11 minutes still count as one install, 10 and 11.5 do not. At an age of one
  // year, 525600 minutes, floats are 1/16 apart, well below the one-minute limit.
  return std::fabs(static_cast<float>(ageAMinutes) - static_cast<float>(ageBMinutes)) > 1.0f;
}

engine::PreferenceStore* Preferences() {
  engine::PreferenceStore* prefs = engine::Engine::Current().Preferences();
  if (prefs == nullptr) engine::Log::Error("SaveController: no preference store is set; the device copy is not kept");
  return prefs;
}

}  // namespace

engine::Task<> SaveController::Boot() {
  // Taken before the first wait: after it, this may point to a destroyed controller, so only the
  // handle is used.
  engine::Handle<SaveController> self(this);
  engine::Task<> base = BaseBoot::Boot();
  co_await base;
  SaveController* controller = self.Get();
  if (controller == nullptr) co_return;
  // A second controller stops here while the first is alive. It never starts a load, so its
  // loaded_ stays false and its ForceSave writes nothing.
  if (instance.IsAlive()) co_return;
  instance = controller;
  controller->TryGetCloudData().Forget();
}

engine::Task<> SaveController::TryGetCloudData() {
  engine::Handle<SaveController> self(this);
  if (CloudController* cloud = cloudController.Get()) {
    cloud->GetCloudData([self](const CloudDataResult& result) {
      if (SaveController* controller = self.Get()) controller->OnCloudAnswer(result);
    });
  } else {
    engine::Log::Error("SaveController: no cloud controller is set; loading the device copy at the deadline");
  }
  // The deadline also covers a missing cloud controller and a fetch that never answers. If an
  // answer came at 1200 ms, isReady is already set and the wake-up at 7000 ms does nothing.
  co_await engine::Delay(kCloudDeadlineMs);
  SaveController* controller = self.Get();
  if (controller == nullptr || controller->isReady) co_return;
  controller->isReady = true;
  controller->TryLoadLocal();
}

void SaveController::OnCloudAnswer(const CloudDataResult& result) {
  // An answer after the deadline is dropped, even if it carries a newer copy: the device record is
  // live by then and may have changed.
  if (isReady) return;
  isReady = true;
  engine::Log::Info(engine::StrCat("Cload data load status is ", CloudResultName(result.Type)));
  if (result.Type == CloudResult::Succeeded && result.Data) EualTestData(*result.Data);
  else TryLoadLocal();
}

std::optional<game::SaveData> SaveController::ReadDeviceCopy() {
  engine::PreferenceStore* prefs = Preferences();
  // No preference store and no saved key both count as having no device copy, which is not an
  // unreadable one, so nothing is set aside.
  if (prefs == nullptr || !prefs->HasKey(kSaveKey)) return std::nullopt;
  const std::string text = prefs->GetString(kSaveKey);
  auto read = SaveDataText::Read(text, engine::Engine::Current().Clock());
  if (read.data) return std::move(read.data);
  // Keep the evidence before the first save of this run writes over it.
  KeepUnreadable(*prefs, text);
  engine::Log::Error(engine::StrCat("SaveController: the device copy under preference key \"", kSaveKey, "\" ",
                                    read.error, "; kept under \"", kUnreadableKey,
                                    "\" and loading as if there were none"));
  return std::nullopt;
}

// Slots are shifted from the oldest down: 2 goes to 3, then 1 to 2, and the new text lands in 1.
// In the other direction slot 1 would overwrite slot 2 before that had moved on.
void SaveController::KeepUnreadable(engine::PreferenceStore& prefs, const std::string& text) {
  const auto key = [](int copy) {
    return copy == 1 ? std::string(kUnreadableKey) : engine::StrCat(kUnreadableKey, ".", copy);
  };
  // The oldest falls off the end; a second bad copy no longer writes over the first.
  for (int copy = kUnreadableCopies; copy > 1; --copy)
    if (prefs.HasKey(key(copy - 1))) prefs.SetString(key(copy), prefs.GetString(key(copy - 1)));
  prefs.SetString(key(1), text);
}

void SaveController::TryLoadLocal() {
  std::optional<game::SaveData> device = ReadDeviceCopy();
  MakeLive(device ? std::move(*device) : game::SaveData(engine::Engine::Current().Clock()));
}

void SaveController::EualTestData(game::SaveData cloudCopy) {
  std::optional<game::SaveData> device = ReadDeviceCopy();
  if (!device) {
    MakeLive(std::move(cloudCopy));
    return;
  }
  // One reading of the clock serves all four differences, so time passing between them cannot tip
  // the comparison.
  const DateTime now = DateTime::Now(engine::Engine::Current().Clock());
  const double localSince = MinutesBetween(now, device->LastSaveDate);
  const double cloudSince = MinutesBetween(now, cloudCopy.LastSaveDate);
  const double localAge = MinutesBetween(now, device->FirstLaunchDate);
  const double cloudAge = MinutesBetween(now, cloudCopy.FirstLaunchDate);
  // Install age is compared before save time. A device copy first launched 5000 minutes ago beats
  // a cloud copy launched 300 minutes ago, even if the cloud one was saved later. Within one
  // install, a device save 10 minutes old beats a cloud save 45 minutes old.
  bool deviceWins = false;
  if (DifferentInstalls(localAge, cloudAge)) deviceWins = localAge > cloudAge;  // the older install
  else deviceWins = localSince < cloudSince;                                    // the later save; a tie is the cloud's
  // The losing copy is discarded whole; nothing is merged from it.
  MakeLive(deviceWins ? std::move(*device) : std::move(cloudCopy));
}

void SaveController::MakeLive(game::SaveData record) {
  SaveData = std::move(record);
  // A record may arrive without a level map; an empty one is put in its place before listeners see
  // the record.
  if (!SaveData.LevelsStatus) SaveData.LevelsStatus.emplace();
  // Set before the events below, so that a listener may already call Loaded or ForceSave.
  loaded_ = true;
  // The player's language from the first screen on, before any booter shows a text. Without a
  // choice the default language stays; an unknown code keeps it too (the terms warn).
  if (SaveData.Language && !SaveData.Language->empty())
    engine::Localization::Get().SetCurrentLanguage(*SaveData.Language);
  if (LoaderBlocker::OnSetBlockerState.HasListeners()) LoaderBlocker::OnSetBlockerState.Raise(false);
  if (OnSaveLoaded.HasListeners()) OnSaveLoaded.Raise();
}

SaveController* SaveController::Loaded(std::string_view who, std::string_view lost) {
  SaveController* saves = instance.Get();
  if (saves != nullptr && saves->IsLoaded()) return saves;
  engine::Log::Error(engine::StrCat(who, ": the saved record is not loaded; ", lost));
  return nullptr;
}

void SaveController::ForceSave(bool isCloud) {
  if (!loaded_) {
    engine::Log::Error("SaveController: ForceSave before the saved record has loaded; nothing written");
    return;
  }
  // Stamped before the text is written, because EualTestData compares this date at the next
  // start-up.
  SaveData.LastSaveDate = DateTime::Now(engine::Engine::Current().Clock());
  if (isCloud) {
    if (CloudController* cloud = cloudController.Get()) {
      engine::Handle<SaveController> self(this);
      // The upload sends whatever SaveData holds when the answer arrives, including changes made
      // after this call. The device write below does not wait for it.
      cloud->GetCloudData([self](const CloudDataResult& result) {
        if (SaveController* controller = self.Get()) controller->OnUploadAnswer(result);
      });
    } else {
      engine::Log::Error("SaveController: no cloud controller is set; the cloud copy is not refreshed");
    }
  }
  engine::PreferenceStore* prefs = Preferences();
  // Only the device half ends here; a cloud request made above is already under way.
  if (prefs == nullptr) return;
  const std::string text = SaveDataText::Write(SaveData);
  if (std::string why = SaveDataText::WhyUnreadable(SaveData, text); !why.empty()) {
    // Written, it could never be read back: the next start-up would lose everything.
    engine::Log::Error(engine::StrCat("SaveController: the record's text ", why,
                                      ", so it would not read back; not saved, the last good copy is kept"));
    return;
  }
  prefs->SetString(kSaveKey, text);
}

void SaveController::OnUploadAnswer(const CloudDataResult& result) {
  if (result.Type == CloudResult::NotAuthored) {
    // Without a look at the cloud copy an upload could replace an older install's progress.
    engine::Log::Warning("SaveController: the cloud could not be reached; the cloud copy is refreshed at a later save");
    return;
  }
  if (result.Type == CloudResult::Succeeded && result.Data) {
    const DateTime now = DateTime::Now(engine::Engine::Current().Clock());
    const double liveAge = MinutesBetween(now, SaveData.FirstLaunchDate);
    const double cloudAge = MinutesBetween(now, result.Data->FirstLaunchDate);
    // With a live age of 300 minutes and a cloud age of 5000 the upload is given up; with the ages
    // swapped it goes ahead. Save dates play no part here.
    if (DifferentInstalls(liveAge, cloudAge) && !(liveAge > cloudAge)) return;  // an older install's copy
  }
  // Reached also for NoData, when there is no cloud copy to protect.
  if (CloudController* cloud = cloudController.Get()) cloud->SetCloudData(SaveData);
}

std::optional<int> SaveController::GetRandomUnplayedLevel() {
  engine::Log::Error("Find iteration");
  if (!SaveData.LevelsStatus || SaveData.LevelsStatus->Empty()) return std::nullopt;
  const LevelStatusMap& levels = *SaveData.LevelsStatus;

  // The two bounds cover different sets: max looks at every entry, min only at those never
  // skipped. If all were skipped, min keeps its start value and ends up above max.
  int max = 0;
  int min = 100000;
  for (const auto& [level, counts] : levels) {
    if (counts.CompletedCount > max) max = counts.CompletedCount;
    if (counts.SkipCount == 0 && counts.CompletedCount < min) min = counts.CompletedCount;
  }

  // While no level has been won twice, the choice is not random: the first entry in map order that
  // was neither won nor skipped is returned.
  if (max < 2) {
    for (const auto& [level, counts] : levels)
      if (counts.CompletedCount == 0 && counts.SkipCount == 0) return level;
  }

  std::vector<int> candidates;
  // With counts 3, 1, 1 and 2 the draw is between the two entries at 1. A skipped entry can be
  // drawn too if its count equals min.
  if (min < max) {
    for (const auto& [level, counts] : levels)
      if (counts.CompletedCount == min) candidates.push_back(level);
  }
  // Every unskipped level stands at the highest count, so play starts over from the first entry.
  if (min == max) return levels.At(0).first;
  // Still empty only when min was not below max, as when every level was skipped. Skipped counts
  // of 0, 2 and 1 then leave the entries at 0 and 1 to draw from.
  if (candidates.empty()) {
    for (const auto& [level, counts] : levels)
      if (counts.CompletedCount < max) candidates.push_back(level);
  }
  // Every entry skipped and all with the same count: nothing to draw from, so the map order decides.
  if (candidates.empty()) return levels.At(0).first;
  const int index = engine::Engine::Current().Rng().Range(0, static_cast<int>(candidates.size()));
  if (index < 0 || index >= static_cast<int>(candidates.size())) return candidates.front();
  return candidates[static_cast<std::size_t>(index)];
}

}  // namespace game
