#pragma once
// Owner of the one live SaveData of the run. Booted alone by the start-up: it fetches the cloud
// copy, loads the device copy from the preference key "Save", reconciles them (or creates a fresh
// record), applies the record's language to the terms, hides the loading blocker and raises
// OnSaveLoaded. From then on every change of the
// record is saved through ForceSave.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "game/boot/BaseBoot.h"
#include "game/save/CloudDataResult.h"
#include "game/save/SaveData.h"

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace game {

class CloudController;

class SaveController : public BaseBoot {
 public:
  static constexpr const char* kSaveKey = "Save";
  // An unreadable device copy is kept here before anything can overwrite it; an earlier one moves
  // on to "Save.unreadable.2", that one to "Save.unreadable.3" (the oldest kept).
  static constexpr const char* kUnreadableKey = "Save.unreadable";
  static constexpr int kUnreadableCopies = 3;
  static constexpr int kCloudDeadlineMs = 7000;

  // The booted controller: none until the first controller boots (a destroyed one reads as none).
  static inline engine::Handle<SaveController> instance;
  // Raised once, when SaveData is in place.
  static inline engine::Event<> OnSaveLoaded;

  // The live record: filled once when the save loads, never replaced afterwards.
  game::SaveData SaveData;
  // Set in the scene: the cloud wrapper of every fetch and upload.
  engine::Handle<CloudController> cloudController;
  // The load has been decided, by the cloud answer or by the deadline.
  bool isReady = false;

  engine::Task<> Boot() override;

  // Stamps LastSaveDate and writes the record to the device; with isCloud also refreshes the cloud
  // copy unless it belongs to an older install. Before the record has loaded it writes nothing. A
  // text the reader would refuse (over 1 MiB) is not written: the last good copy stays (logged).
  void ForceSave(bool isCloud);

  // The number of the level to play next (see GetRandomUnplayedLevel); none for an empty map.
  std::optional<int> RandomUplayedLevel() { return GetRandomUnplayedLevel(); }

  // SaveData holds the loaded record.
  bool IsLoaded() const { return loaded_; }
  // The registered controller once its record has loaded; none before, with the error line
  // "<who>: the saved record is not loaded; <lost>".
  static SaveController* Loaded(std::string_view who, std::string_view lost);

 private:
  engine::Task<> TryGetCloudData();
  void OnCloudAnswer(const CloudDataResult& result);
  void TryLoadLocal();
  void EualTestData(game::SaveData cloudCopy);
  void OnUploadAnswer(const CloudDataResult& result);
  // The device copy, or none when absent or unreadable (then kept aside under kUnreadableKey).
  std::optional<game::SaveData> ReadDeviceCopy();
  void MakeLive(game::SaveData record);
  // Puts an unreadable text under kUnreadableKey, moving the earlier ones on.
  static void KeepUnreadable(engine::PreferenceStore& prefs, const std::string& text);
  std::optional<int> GetRandomUnplayedLevel();

  bool loaded_ = false;
};

}  // namespace game
