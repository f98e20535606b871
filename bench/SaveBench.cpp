// Making and reading the text of a saved record the size of a full game: 1,000 level entries and
// every kit slot filled. Targets: 200 us to write, 1 ms to read.
//
// A save from the main thread's view: the preference store's set, and the whole ForceSave, with
// the durable write left to the store's writer thread. Target: 50 us for the set. Next to them, the
// durable write's own cost (temporary file, fsync, rename, fsync of the folder) in the same run.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/save/SaveController.h"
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

// A data folder of its own under the system's temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_SaveSetFromTheMainThread(benchmark::State& state) {
  const engine::ManualWallClock clock(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600);
  const std::string text = game::SaveDataText::Write(FullRecord(clock));
  ScratchFolder folder;
  engine::FilePreferenceStore store(folder.Path(), clock);
  for (auto _ : state) store.SetString(game::SaveController::kSaveKey, text);
  store.Flush();  // after the timed loop: not part of the set's cost
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveSetFromTheMainThread)->Unit(benchmark::kMicrosecond);

void BM_ForceSaveFromTheMainThread(benchmark::State& state) {
  // Without a cloud the controller says so once; the run has no use for it.
  engine::Log::Sink previous = engine::Log::SetSink([](const engine::LogEntry&) {});
  ScratchFolder folder;
  std::unique_ptr<engine::FilePreferenceStore> store;
  {
    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::ManualWallClock>(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600));
    store = std::make_unique<engine::FilePreferenceStore>(folder.Path(), engine.Clock());
    store->SetString(game::SaveController::kSaveKey, game::SaveDataText::Write(FullRecord(engine.Clock())));
    engine.SetPreferences(store.get());
    engine::HeadlessDriver driver(engine);
    auto* save = engine.CreateObject("SaveSystem")->AddComponent<game::SaveController>();
    save->Boot().Forget();
    if (!driver.RunUntil([save] { return save->IsLoaded(); }, 1000)) state.SkipWithError("the record did not load");
    for (auto _ : state) save->ForceSave(false);
    state.counters["bytes"] = static_cast<double>(store->GetString(game::SaveController::kSaveKey).size());
    store->Flush();
    engine.SetPreferences(nullptr);
  }
  engine::Log::SetSink(std::move(previous));
}
BENCHMARK(BM_ForceSaveFromTheMainThread)->Unit(benchmark::kMicrosecond);

// The durable write itself, what the writer thread spends per save (and what every save used to
// cost the frame).
void BM_SaveDurableWrite(benchmark::State& state) {
  const engine::ManualWallClock clock(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600);
  const std::string text = game::SaveDataText::Write(FullRecord(clock));
  ScratchFolder folder;
  engine::FilePreferenceStore store(folder.Path(), clock);
  for (auto _ : state) {
    store.SetString(game::SaveController::kSaveKey, text);
    store.Flush();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveDurableWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
