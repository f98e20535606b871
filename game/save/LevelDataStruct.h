#pragma once

namespace game {

// Counters of one level; a value record, copied into and out of SaveData::LevelsStatus.
struct LevelDataStruct {
  int CompletedCount = 0;  // wins recorded for the level
  int SkipCount = 0;       // skips through the rewarded video

  friend bool operator==(const LevelDataStruct&, const LevelDataStruct&) = default;
};

}  // namespace game
