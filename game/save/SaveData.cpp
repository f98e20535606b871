/*
 * Picks the clock that stamps a new record, and derives the progress totals by one walk over the
 * level map, summing in 64 bits and clamping the result to int.
 */
#include "game/save/SaveData.h"

#include <cstdint>
#include <limits>

#include "engine/Engine.h"

namespace game {
namespace {

const engine::WallClock& RunningClock() {
  // Static, so the reference returned at the end outlives the call.
  static const engine::SystemWallClock systemClock;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine != nullptr) return engine->Clock();
  return systemClock;
}

int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

SaveData::SaveData() : SaveData(RunningClock()) {}

SaveData::SaveData(const engine::WallClock& clock) : FirstLaunchDate(DateTime::Now(clock)) {}

int SaveData::CompletedLvlCount() const {
  if (!LevelsStatus) return 0;
  // Two levels at 2,000,000,000 each sum to 4,000,000,000, which comes back as 2147483647.
  std::int64_t sum = 0;
  for (const auto& [level, counts] : *LevelsStatus) sum += counts.CompletedCount;
  return ClampToInt(sum);
}

int SaveData::PLayedLvlCount() const {
  if (!LevelsStatus) return 0;
  std::int64_t sum = 0;
  // Widening the first operand makes the addition 64-bit, so two large counts cannot overflow int.
  for (const auto& [level, counts] : *LevelsStatus)
    sum += static_cast<std::int64_t>(counts.CompletedCount) + counts.SkipCount;
  return ClampToInt(sum);
}

int SaveData::CalculateLevelCount() const {
  if (!LevelsStatus) return 0;
  int count = 0;
  for (const auto& [level, counts] : *LevelsStatus)
    if (counts.CompletedCount != 0) ++count;
  return count;
}

}  // namespace game
