#pragma once
// The whole persisted state of one install. SaveController holds the one live record; every other
// component changes it in place and then calls SaveController::ForceSave. The text form lives in
// SaveDataText.
//
// Members that the stored text may hold as null (strings, lists, the level map) are optionals:
// the two slot lists stay empty until the customization boot fills them, the level map until the
// save has loaded (from then on it is never empty-handed).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "game/save/DateTime.h"
#include "game/save/LevelDataStruct.h"
#include "game/save/LevelStatusMap.h"
#include "game/save/PartialCustomData.h"
#include "game/save/PartialCustomEquipData.h"

namespace game {

struct SaveData {
  // The creation values; FirstLaunchDate is the running engine's local now (the system clock when
  // no engine runs).
  SaveData();
  explicit SaveData(const engine::WallClock& clock);

  int CurrentLevel = 1;
  std::optional<std::string> CurrentCustomizationUI = std::string("Base");
  std::optional<std::vector<PartialCustomEquipData>> CurrentCustomPartialKeys;
  std::optional<std::vector<std::string>> BuyedCustomizationUI = std::vector<std::string>{};
  std::optional<std::vector<PartialCustomData>> BuyedCustomPartial;
  int CurrentMoney = 0;
  std::optional<LevelStatusMap> LevelsStatus;
  float MusicVolume = kDefaultVolume;
  float SoundVolume = kDefaultVolume;
  bool IsVibro = false;
  std::optional<std::string> Language;
  DateTime DailyRewardDate;  // local midnight of the last daily reward taken
  int DailyCount = 0;
  bool IsRated = false;
  DateTime LastSaveDate;     // local now at the latest save
  DateTime FirstLaunchDate;  // when this install created its record: its identity and age

  static constexpr float kDefaultVolume = 0.6f;

  // Computed afresh from LevelsStatus at every read (0 while it is null), never stored back.
  // Sums beyond the 32-bit range stop at its end.
  int CompletedLvlCount() const;    // sum of CompletedCount
  int PLayedLvlCount() const;       // sum of CompletedCount + SkipCount
  int CalculateLevelCount() const;  // entries whose CompletedCount is not 0

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace game
