// Making and reading the text of a saved record the size of a full game: 1,000 level entries and
// every kit slot filled. Targets: 200 us to write, 1 ms to read.

#include <benchmark/benchmark.h>

#include "engine/core/WallClock.h"
#include "game/save/SaveDataText.h"

namespace {

game::SaveData FullRecord(const engine::WallClock& clock) {
  game::SaveData data(clock);
  const std::vector<std::string> kits = {"Base", "Neon", "Wood", "Candy", "Space", "Pirate", "Winter", "Gold"};
  data.BuyedCustomizationUI = kits;
  data.CurrentCustomPartialKeys.emplace();
  data.BuyedCustomPartial.emplace();
  for (int slot = 0; slot < game::kCustomTypeCount; ++slot) {
    const auto type = static_cast<game::CustomType>(slot);
    data.CurrentCustomPartialKeys->emplace_back(type, kits[static_cast<std::size_t>(slot) % kits.size()]);
    game::PartialCustomData owned(type);
    owned.CustomKeys.assign(kits.begin() + 1, kits.end());
    data.BuyedCustomPartial->push_back(owned);
  }
  data.LevelsStatus.emplace();
  for (int level = 1; level <= 1000; ++level) data.LevelsStatus->Set((level * 7919) % 1000 + 1, {level % 5, level % 3});
  data.CurrentMoney = 123456;
  data.Language = "pt-BR";
  data.MusicVolume = 0.35f;
  data.LastSaveDate = game::DateTime::Now(clock);
  data.DailyRewardDate = game::DateTime::Today(clock);
  return data;
}

void BM_SaveDataWrite(benchmark::State& state) {
  const engine::ManualWallClock clock(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600);
  const game::SaveData data = FullRecord(clock);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = game::SaveDataText::Write(data);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveDataWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveDataRead(benchmark::State& state) {
  const engine::ManualWallClock clock(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600);
  const std::string text = game::SaveDataText::Write(FullRecord(clock));
  for (auto _ : state) {
    auto read = game::SaveDataText::Read(text, clock);
    if (!read.data) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveDataRead)->Unit(benchmark::kMicrosecond);

}  // namespace
