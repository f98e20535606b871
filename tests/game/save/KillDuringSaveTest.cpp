// A process saving its record through the game's own path (SaveController::ForceSave into the
// file preference store and its writer thread) is killed with SIGKILL at random moments, a hundred
// times. After every kill the record reads back whole, equals one that was saved, and is no older
// than the last save known to have reached the disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game/save/SaveController.h"
#include "game/save/SaveDataText.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

engine::ManualWallClock FixedClock() { return engine::ManualWallClock(engine::MakeUtc(2025, 6, 1, 12, 0, 0), 7200); }

// Record n: n coins and the levels 1 to n, in order, with counters that follow from the number.
void GrowTo(game::SaveData& data, int n) {
  data.CurrentMoney = n;
  data.LevelsStatus->Set(n, {n % 7, n % 3});
}

game::SaveData Expected(int n, const engine::WallClock& clock) {
  game::SaveData data(clock);
  data.LevelsStatus.emplace();
  for (int i = 1; i <= n; ++i) GrowTo(data, i);
  if (n > 0) data.LastSaveDate = game::DateTime::Now(clock);
  return data;
}

void Report(int fd, char kind, int n) {
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%c %d\n", kind, n);
  if (write(fd, line, static_cast<std::size_t>(length)) != length) _exit(3);
}

// The child: loads what the folder holds and saves a record one level longer each time, for ever.
// "S n" follows each ForceSave, "D n" a flush that put record n on the disk.
[[noreturn]] void SaveForever(const fs::path& folder, int reportFd) {
  engine::ResetAllStatics();
  engine::Log::SetSink([](const engine::LogEntry&) {});
  {
    engine::Engine engine;
    engine.SetClock(std::make_unique<engine::ManualWallClock>(FixedClock()));
    engine::FilePreferenceStore prefs(folder, engine.Clock());
    engine.SetPreferences(&prefs);
    engine::HeadlessDriver driver(engine);
    // No cloud: the device copy loads at the cloud deadline.
    auto* save = engine.CreateObject("SaveSystem")->AddComponent<game::SaveController>();
    save->Boot().Forget();
    if (!driver.RunUntil([save] { return save->IsLoaded(); }, 1000)) _exit(4);
    for (int n = save->SaveData.CurrentMoney + 1;; ++n) {
      GrowTo(save->SaveData, n);
      save->ForceSave(false);
      Report(reportFd, 'S', n);
      if (n % 4 == 0) {
        prefs.Flush();
        Report(reportFd, 'D', n);
      }
    }
  }
}

struct Progress {
  int saved = 0;    // the last ForceSave reported
  int durable = 0;  // the last record reported on the disk
  std::string pending;

  // Reads what the child reported; false at its end.
  bool Read(int fd) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const int value = std::stoi(pending.substr(2, end - 2));
      (pending[0] == 'S' ? saved : durable) = value;
    }
    return true;
  }
};

TEST(KillDuringSaveTest, EveryKillLeavesAWholeRecordThatWasSaved) {
  engine::ResetAllStatics();
  testsupport::TempFolder folder;
  const engine::ManualWallClock clock = FixedClock();
  std::mt19937 random(20250601);
  int lastRead = 0;
  for (int round = 1; round <= 100; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      SaveForever(folder.Path(), pipeFds[1]);
    }
    ASSERT_GT(pid, 0);
    close(pipeFds[1]);

    // Kill after a random number of saves of this run, and a random spin more.
    Progress progress;
    progress.saved = progress.durable = lastRead;
    const int savesBeforeKill = std::uniform_int_distribution<int>(1, 6)(random);
    bool running = true;
    while (running && progress.saved < lastRead + savesBeforeKill) running = progress.Read(pipeFds[0]);
    volatile int spin = std::uniform_int_distribution<int>(0, 200000)(random);
    while (spin > 0) spin = spin - 1;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (progress.Read(pipeFds[0])) {
    }
    close(pipeFds[0]);
    ASSERT_TRUE(running) << "the saving process ended by itself, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    engine::LogCapture log;
    std::string text;
    {
      engine::FilePreferenceStore reopened(folder.Path(), clock);
      text = reopened.GetString(game::SaveController::kSaveKey);
      EXPECT_FALSE(reopened.HasKey(game::SaveController::kUnreadableKey));
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Dump();
    game::SaveDataText::ReadResult read = game::SaveDataText::Read(text, clock);
    ASSERT_TRUE(read.data) << read.error;
    const int n = read.data->CurrentMoney;
    // Whole, and one of the records saved: never older than one known to be on the disk, never
    // newer than the one being saved when the kill came.
    EXPECT_TRUE(*read.data == Expected(n, clock)) << "record " << n << " is not what was saved";
    EXPECT_GE(n, progress.durable);
    EXPECT_LE(n, progress.saved + 1);
    if (HasFailure()) return;
    lastRead = n;
  }
}

}  // namespace
