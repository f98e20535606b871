/*
 * Tests a key-value store that keeps its values in memory and saves them to one JSON file from a
 * background writer. A set returns at once; Flush, or destroying the store, waits until the values
 * have been through a write. A write goes to a temporary file which is then renamed over the real
 * one, so a reader finds the old state or the new one whole. The tests look at the result by
 * opening a second store on the same folder, and use hooks in the options, or a child process, to
 * make a write stall, fail or die at a chosen step.
 */
#include "engine/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;
using Step = FilePreferenceStore::WriteStep;

namespace {

// Every value the writer below sets: its number, then a long run of one letter.
std::string Written(int n) {
  // The 256 KiB body makes a write long enough to be interrupted, and its letter follows from the
  // number, so a mix of two writes can be told: 28 gives "28:" and then a run of 'c', as 28 % 26
  // is 2.
  return std::to_string(n) + ":" + std::string(256 * 1024, static_cast<char>('a' + n % 26));
}

class FilePreferenceStoreTest : public ::testing::Test {
 protected:
  // Each call builds a new store on the same folder, which reads the file as a new run of the
  // program would. A result that is not kept is destroyed at the end of the statement, and its
  // values are on disk by then.
  std::unique_ptr<FilePreferenceStore> Open(FilePreferenceStore::Options options = {}) {
    return std::make_unique<FilePreferenceStore>(temp_.Path(), clock_, std::move(options));
  }
  fs::path File() const { return temp_.Path() / FilePreferenceStore::kFileName; }
  fs::path Temporary() const { return fs::path(File().string() + FilePreferenceStore::kTemporarySuffix); }
  // 05:17:00 local time, an hour east of UTC.
  fs::path KeptAside() const { return fs::path(File().string() + ".unreadable-20261226-051700"); }

  testsupport::TempFolder temp_;
  // The time stands still unless a test moves it, so the name of a file kept aside is known in
  // advance.
  ManualWallClock clock_{MakeUtc(2026, 12, 26, 4, 17, 0), 3600};
  LogCapture log_;
};

TEST_F(FilePreferenceStoreTest, KeysHoldOneValueOfOneKind) {
  auto store = Open();
  EXPECT_FALSE(store->HasKey("user_age"));
  EXPECT_EQ(store->GetInt("user_age", 7), 7);
  EXPECT_EQ(store->GetString("Save", "none"), "none");

  store->SetInt("user_age", 18);
  store->SetString("Save", "{\"level\":3}");
  EXPECT_TRUE(store->HasKey("user_age"));
  EXPECT_EQ(store->GetInt("user_age"), 18);
  EXPECT_EQ(store->GetString("Save"), "{\"level\":3}");
  // The other kind answers the default.
  EXPECT_EQ(store->GetString("user_age", "dflt"), "dflt");
  // A key of the other kind counts as absent for reading, so no text is turned into a number or
  // back.
  EXPECT_EQ(store->GetInt("Save", -1), -1);

  // Setting the other kind replaces the value.
  store->SetString("user_age", "eighteen");
  EXPECT_EQ(store->GetInt("user_age", -1), -1);
  EXPECT_EQ(store->GetString("user_age"), "eighteen");
  store->Flush();
  EXPECT_TRUE(store->LastWriteSucceeded());
  EXPECT_EQ(log_.Entries().size(), 0u) << log_.Dump();
}

TEST_F(FilePreferenceStoreTest, ValuesSurviveReopening) {
  {
    // No Flush in this block: destroying the store has to write what is still pending.
    auto store = Open();
    store->SetInt("user_age", 18);
    // The two ends of the int range must come back unchanged, although the reader refuses numbers
    // beyond them.
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetString("Save", "{\"coins\":120}");
  }
  EXPECT_FALSE(fs::exists(Temporary()));
  auto store = Open();
  EXPECT_EQ(store->GetInt("user_age"), 18);
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetString("Save"), "{\"coins\":120}");
  EXPECT_EQ(store->GetString("user_age", "-"), "-");
  EXPECT_EQ(log_.Entries().size(), 0u) << log_.Dump();
}

TEST_F(FilePreferenceStoreTest, OddStringsRoundTripAsValuesAndAsKeys) {
  std::string longMix;
  // 7 and 256 share no factor, so i * 7 % 256 passes through all 256 byte values before it
  // repeats: 0, 7, 14 and so on, with i = 37 giving 259 % 256 = 3.
  for (int i = 0; i < (256 << 10); ++i) longMix.push_back(static_cast<char>(i * 7 % 256));
  // JSON text must be valid UTF-8, so the malformed sequences here cannot be stored as plain
  // strings; the file format has hex spellings, keyHex and valueHex, for such bytes. The length 12
  // given for the NUL case keeps the constructor from stopping at the NUL.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"quotes and backslashes", "\"quoted\" \\ back\\slash \\u0041"},
      {"newlines and tabs", "line one\nline two\r\n\ttabbed"},
      {"embedded NUL", std::string("before\0after", 12)},
      {"well-formed UTF-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"stray bytes", "\xFF\xFE ok \x80"},
      {"overlong NUL", "\xC0\x80"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"cut-off sequence", "euro \xE2\x82"},
      {"past U+10FFFF", "\xF4\x90\x80\x80"},
      {"very long, every byte", longMix},
      {"very long text", std::string(1 << 20, 'q')},
  };
  {
    auto store = Open();
    for (const auto& [name, text] : cases) {
      store->SetString(name, text);
      // The same text also serves as a key, since keys pass through the same escaping as values.
      store->SetString(text, name);
    }
    store->Flush();
    ASSERT_TRUE(store->LastWriteSucceeded()) << log_.Dump();
  }
  auto store = Open();
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(store->GetString(name) == text);  // not EXPECT_EQ: a failure would print megabytes
    EXPECT_EQ(store->GetString(text), name);
  }
  EXPECT_EQ(log_.Entries().size(), 0u) << log_.Dump().substr(0, 2000);
}

TEST_F(FilePreferenceStoreTest, AnUnreadableFileIsKeptAsideAndReported) {
  struct Case {
    const char* name;
    std::string contents;
    const char* reason;
  };
  // Wraps the body in a sound version 1 file, so that the entry alone is to blame for the refusal.
  const auto entry = [](const std::string& body) { return "{\"version\":1,\"entries\":[" + body + "]}"; };
  // Each reason is a part of the expected message. In the hex cases "6z" has a digit that is not
  // hex and "616" has half a byte left over. The deep nesting checks that 100000 open brackets do
  // not exhaust the stack; it is refused for its outermost list.
  const std::vector<Case> cases = {
      {"empty file", "", "bad JSON"},
      {"cut short", "{\"version\":1,\"entries\":[{\"key\":\"a\",", "bad JSON"},
      {"not UTF-8 inside a string", entry("{\"key\":\"\xFF\",\"kind\":\"int\",\"value\":1}"), "bad JSON"},
      {"top level a list", "[]", "the top level is not an object"},
      {"no version", "{\"entries\":[]}", "\"version\" is not 1"},
      {"a later version", "{\"version\":2,\"entries\":[]}", "\"version\" is not 1"},
      {"entries not a list", "{\"version\":1,\"entries\":{}}", "\"entries\" is not a list"},
      {"entry not an object", entry("5"), "entry 0: not an object"},
      {"no key", entry("{\"kind\":\"int\",\"value\":1}"), "entry 0: has no \"key\""},
      {"two spellings of the key", entry("{\"key\":\"a\",\"keyHex\":\"61\",\"kind\":\"int\",\"value\":1}"),
       "has both \"key\" and \"keyHex\""},
      {"bad hex", entry("{\"key\":\"a\",\"kind\":\"string\",\"valueHex\":\"6z\"}"), "\"valueHex\" is not hex"},
      {"odd hex", entry("{\"key\":\"a\",\"kind\":\"string\",\"valueHex\":\"616\"}"), "\"valueHex\" is not hex"},
      {"unknown kind", entry("{\"key\":\"a\",\"kind\":\"float\",\"value\":1.5}"), "unknown \"kind\" \"float\""},
      {"int that is a string", entry("{\"key\":\"a\",\"kind\":\"int\",\"value\":\"1\"}"),
       "entry 0: \"value\" is not an integer"},
      {"int that is a fraction", entry("{\"key\":\"a\",\"kind\":\"int\",\"value\":1.5}"), "is not an integer"},
      {"int too large", entry("{\"key\":\"a\",\"kind\":\"int\",\"value\":3000000000}"), "out of the integer range"},
      {"int too small", entry("{\"key\":\"a\",\"kind\":\"int\",\"value\":-3000000000}"), "out of the integer range"},
      {"string that is a number", entry("{\"key\":\"a\",\"kind\":\"string\",\"value\":5}"),
       "\"value\" is not a string"},
      {"key twice", entry("{\"key\":\"a\",\"kind\":\"int\",\"value\":1},{\"key\":\"a\",\"kind\":\"int\",\"value\":2}"),
       "entry 1: the key appears twice"},
      {"nested very deep", std::string(100000, '[') + std::string(100000, ']'), "the top level is not an object"},
      {"over the cap", entry("{\"key\":\"a\",\"kind\":\"string\",\"value\":\"" + std::string(300000, 'x') + "\"}"),
       "over the 262144-byte cap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteFile(File(), c.contents);
    log_.Clear();
    FilePreferenceStore::Options options;
    // 262144 bytes. The text of 300000 letters goes over it, while the nested case at 200000 bytes
    // stays below and is judged by its contents.
    options.maxFileBytes = 256 * 1024;
    auto store = Open(options);
    // One bad entry discards the whole file: even where "a" was read before the fault, as in "key
    // twice", it is not kept.
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Preferences file " + File().string())) << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, c.reason)) << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "kept aside as " + KeptAside().string())) << log_.Dump();
    EXPECT_FALSE(fs::exists(File()));
    // The copy must match byte for byte, so that a player's record can still be recovered by hand.
    EXPECT_TRUE(testsupport::ReadFile(KeptAside()) == c.contents);

    // Saving again makes a fresh file and leaves the kept copy alone.
    store->SetInt("a", 1);
    store->Flush();
    EXPECT_EQ(Open()->GetInt("a"), 1);
    EXPECT_TRUE(testsupport::ReadFile(KeptAside()) == c.contents);
    // Frees the name for the next case; with the clock standing still, the next file would
    // otherwise get a numbered name.
    fs::remove(KeptAside());
  }
}

TEST_F(FilePreferenceStoreTest, AFolderInTheFilesPlaceIsKeptAsideToo) {
  // A folder with something in it cannot be replaced by renaming a file over it, so the save
  // further down works only once the folder has been moved away.
  fs::create_directory(File());
  testsupport::WriteFile(File() / "inside", "x");
  auto store = Open();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "is not a regular file")) << log_.Dump();
  EXPECT_TRUE(fs::exists(KeptAside() / "inside"));
  store->SetInt("a", 1);
  store->Flush();
  EXPECT_TRUE(store->LastWriteSucceeded()) << log_.Dump();
}

TEST_F(FilePreferenceStoreTest, ASecondUnreadableFileInTheSameSecondGetsItsOwnName) {
  // Both files are kept aside at the same clock time. The second must not replace the first, so it
  // gets "-2" after the usual name.
  testsupport::WriteFile(File(), "first");
  Open();
  testsupport::WriteFile(File(), "second");
  Open();
  EXPECT_EQ(testsupport::ReadFile(KeptAside()), "first");
  EXPECT_EQ(testsupport::ReadFile(KeptAside().string() + "-2"), "second");
  EXPECT_EQ(log_.Count(LogLevel::Error, "kept aside as"), 2) << log_.Dump();
}

TEST_F(FilePreferenceStoreTest, AFileThatCannotBeOpenedStaysInPlaceAndIsNeverWrittenOver) {
  // Permission, descriptors, an I/O error: the file may hold the player's whole record. It used to
  // be moved aside, so the record vanished and the next save started a fresh file.
  const std::string healthy = "{\"version\":1,\"entries\":[{\"key\":\"Save\",\"kind\":\"string\",\"value\":\"{}\"}]}";
  struct Case {
    const char* label;
    int error;
  };
  for (const Case& c : {Case{"permission denied", EACCES}, Case{"too many open files", EMFILE},
                        Case{"an I/O error", EIO}}) {
    SCOPED_TRACE(c.label);
    testsupport::WriteFile(File(), healthy);
    log_.Clear();
    FilePreferenceStore::Options options;
    // Makes opening fail with this errno value, which needs no real permissions or exhausted
    // descriptors. The log must carry the system's own text for it.
    options.openFault = c.error;
    auto store = Open(options);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Preferences file " + File().string() + " cannot be opened: " +
                                                   std::generic_category().message(c.error)))
        << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "it is left in place")) << log_.Dump();
    store->SetInt("user_age", 18);
    store->Flush();
    EXPECT_EQ(store->GetInt("user_age"), 18);  // this run's values live on in memory
    // The values in the file were not read, so writing this run's values would wipe them out. The
    // store therefore works from memory and reports its writes as not done.
    EXPECT_FALSE(store->LastWriteSucceeded());
    EXPECT_EQ(testsupport::ReadFile(File()), healthy);
    EXPECT_FALSE(fs::exists(KeptAside()));
  }
}

TEST_F(FilePreferenceStoreTest, SetsNeverWaitForTheDiskAndThoseThatArriveWhileItWritesAreWrittenAsOne) {
  // The writer is held inside its first write until the test lets it go.
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = true;
  bool held = false;
  int writes = 0;
  FilePreferenceStore::Options options;
  // The hook is called ahead of each step of a write, on the writer's thread; true lets the step
  // go on. It refers to the locals above, which must outlive the store and so are declared before
  // it.
  options.fault = [&](Step step) {
    std::unique_lock lock(mutex);
    if (step == Step::OpenTemporary) ++writes;
    // Only the first write is held, after its contents are written and before they are synced. The
    // wait gives up the mutex, so the test can go on to take it.
    if (step == Step::SyncTemporary && writes == 1) {
      held = true;
      changed.notify_all();
      changed.wait(lock, [&] { return !holding; });
    }
    return true;
  };
  auto store = Open(options);
  store->SetInt("n", 0);
  {
    std::unique_lock lock(mutex);
    // Without this wait the sets below could arrive before the first write begins and be saved
    // along with it, leaving a single write to count.
    changed.wait(lock, [&] { return held; });
  }
  // The disk is stuck; every set still returns, and reads see it at once.
  for (int n = 1; n <= 100; ++n) store->SetString("value", Written(n % 3));
  store->SetInt("n", 100);
  EXPECT_EQ(store->GetInt("n"), 100);
  {
    std::lock_guard lock(mutex);
    // Changed under the mutex, or the writer could check the old value and start waiting just
    // after the notification.
    holding = false;
  }
  changed.notify_all();
  // Flush returns after the newest state has gone through a write, so the count below is final.
  store->Flush();
  EXPECT_EQ(writes, 2);  // the held write, then the newest state once
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("n"), 100);
  // The last text set in the loop was for n = 100, and 100 % 3 is 1: "1:" followed by a run of
  // 'b'.
  EXPECT_TRUE(reopened->GetString("value") == Written(100 % 3));
}

TEST_F(FilePreferenceStoreTest, PausingTheGameFlushesWhatWasSet) {
  Engine engine;
  auto store = Open();
  engine.SetPreferences(store.get());
  store->SetString("Save", Written(5));
  engine.SetApplicationPause(true);  // a phone may end a paused game without another frame
  // The file is read while the store is still open, so the write made on destruction cannot be
  // what put the value there.
  EXPECT_TRUE(testsupport::ReadFile(File()).find(Written(5)) != std::string::npos);
  // The store is declared after the engine and is destroyed first, so the engine must let go of it
  // here.
  engine.SetPreferences(nullptr);
}

TEST_F(FilePreferenceStoreTest, ALeftoverTemporaryFileIsIgnoredAndRemoved) {
  Open()->SetInt("a", 1);
  // The leftover is a complete and valid file with another value. A store that picked it up would
  // answer 2.
  testsupport::WriteFile(Temporary(), "{\"version\":1,\"entries\":[{\"key\":\"a\",\"kind\":\"int\",\"value\":2}]}");
  auto store = Open();
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_FALSE(fs::exists(Temporary()));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "left by an interrupted write")) << log_.Dump();
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

TEST_F(FilePreferenceStoreTest, AFailedWriteIsReportedKeepsTheValueAndIsTriedAgain) {
  struct Case {
    Step step;
    const char* reason;
    // Syncing the folder comes after the rename, so a failure there is still reported although the
    // new file is already in place.
    bool newValueOnDisk;  // the rename happened before the failure
  };
  const std::vector<Case> cases = {
      {Step::OpenTemporary, "opening the temporary file failed", false},
      {Step::WriteTemporary, "writing the temporary file failed: No space left on device", false},
      {Step::SyncTemporary, "flushing the temporary file to disk failed", false},
      {Step::CloseTemporary, "closing the temporary file failed", false},
      {Step::Rename, "renaming the temporary file into place failed", false},
      {Step::SyncFolder, "flushing the folder to disk failed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FilePreferenceStore::WriteStepName(c.step));
    fs::remove(File());
    // Each case starts from a file holding "old", written by a store without faults.
    Open()->SetString("k", "old");
    log_.Clear();
    bool failing = true;
    FilePreferenceStore::Options options;
    // Answering false makes the chosen step fail. The flag is captured by reference, so clearing
    // it later lets the same store write again.
    options.fault = [&](Step step) { return !(failing && step == c.step); };
    auto store = Open(options);
    store->SetString("k", "new");
    // Flush has to return after a failed write too, instead of waiting for one that succeeds.
    store->Flush();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Preferences not saved to " + File().string())) << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogLevel::Error, c.reason)) << log_.Dump();
    EXPECT_FALSE(store->LastWriteSucceeded());
    EXPECT_EQ(store->GetString("k"), "new");
    EXPECT_FALSE(fs::exists(Temporary()));
    // Reads the disk through a second store, while the first still answers "new" from memory.
    EXPECT_EQ(Open()->GetString("k"), c.newValueOnDisk ? "new" : "old");

    failing = false;
    // Setting another key starts a new write. It carries the whole state, so the "k" that failed
    // before is saved along with it.
    store->SetInt("other", 1);
    store->Flush();
    EXPECT_TRUE(store->LastWriteSucceeded());
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("k"), "new");
    EXPECT_EQ(reopened->GetInt("other"), 1);
  }
}

TEST_F(FilePreferenceStoreTest, AFolderThatWentAwayIsReportedAndWrittenOnceBack) {
  const fs::path folder = temp_.Path() / "data";
  fs::create_directory(folder);
  FilePreferenceStore store(folder, clock_);
  // The store is already open when its folder disappears, so it is the write that meets the
  // missing folder, not the reading at the start.
  fs::remove_all(folder);
  store.SetInt("a", 1);
  store.Flush();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "opening the temporary file failed: No such file or directory"))
      << log_.Dump();
  EXPECT_EQ(store.GetInt("a"), 1);

  fs::create_directory(folder);
  // The store does not make the folder again itself. Once it is back, the next set writes both
  // values, including the "a" that could not be saved.
  store.SetInt("b", 2);
  store.Flush();
  FilePreferenceStore reopened(folder, clock_);
  EXPECT_EQ(reopened.GetInt("a"), 1);
  EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(FilePreferenceStoreTest, AWriteThatWouldPassTheCapIsNotMade) {
  FilePreferenceStore::Options options;
  options.maxFileBytes = 1024;
  auto store = Open(options);
  store->SetString("small", "x");
  store->Flush();
  // With 2000 letters the file would pass 1024 bytes. The write is given up before the old file is
  // touched, so "small" stays on disk, while "big" can still be read from memory.
  store->SetString("big", std::string(2000, 'y'));
  store->Flush();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "over the 1024-byte cap")) << log_.Dump();
  EXPECT_EQ(store->GetString("big").size(), 2000u);
  auto reopened = Open(options);
  EXPECT_EQ(reopened->GetString("small"), "x");
  EXPECT_FALSE(reopened->HasKey("big"));
  // Errors from reading start with "Preferences file", errors from saving with "Preferences not
  // saved". None of the first kind means the reopened store accepted the file; one over the cap
  // would have been kept aside with all its values.
  EXPECT_EQ(log_.Count(LogLevel::Error, "Preferences file"), 0) << log_.Dump();
}

// Runs `body` in a child process and answers its wait status. The child never returns into the
// test runner.
template <typename Body>
int RunInChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    // Unlike a return or exit, _exit runs no destructors of the test and no exit handlers, so the
    // child cannot remove the temporary folder that the parent still uses.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST_F(FilePreferenceStoreTest, DyingBetweenTheTemporaryFileAndTheRenameLeavesTheOldValue) {
  // This store is gone before the fork. A child process starts with the forking thread alone, so a
  // store with a writer thread has to be built inside the child.
  Open()->SetString("k", "old");
  const int status = RunInChild([&] {
    FilePreferenceStore::Options options;
    options.fault = [](Step step) {
      if (step == Step::Rename) _exit(42);  // the process dies here, with the new file complete
      return true;
    };
    // Destroying the store at the end of the lambda forces the write, so the child reaches the
    // rename even without a Flush. Status 42 tells that exit from the 0 of a child that ran
    // through.
    FilePreferenceStore store(temp_.Path(), clock_, options);
    store.SetString("k", "new");
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << "the child did not reach the rename";
  EXPECT_TRUE(fs::exists(Temporary()));

  auto store = Open();
  // The temporary file was complete, but without the rename it does not count as saved; opening
  // removes it.
  EXPECT_EQ(store->GetString("k"), "old");
  EXPECT_FALSE(fs::exists(Temporary()));
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

TEST_F(FilePreferenceStoreTest, AProcessKilledWhileWritingLeavesAWholeValue) {
  Open()->SetString("big", Written(0));
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    struct stat info {};
    ASSERT_EQ(stat(File().c_str(), &info), 0);
    // The starting point for this round: the file left by the round before must not count as
    // progress of the new child.
    ino_t lastSeen = info.st_ino;

    const pid_t pid = fork();
    if (pid == 0) {
      FilePreferenceStore store(temp_.Path(), clock_);
      // The loop has no end, so the child stops only when killed. Sets outrun the disk, so the
      // numbers that reach the file may skip some.
      for (int n = 1;; ++n) store.SetString("big", Written(n));
    }
    ASSERT_GT(pid, 0);

    // Each rename puts a new inode in place; wait until a few have landed, then kill.
    int changesSeen = 0;
    bool childGone = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (changesSeen < round + 1 && std::chrono::steady_clock::now() < giveUp) {
      // Polling may miss a rename when two fall between looks, so the count is a lower bound on
      // the writes that landed.
      if (stat(File().c_str(), &info) == 0 && info.st_ino != lastSeen) {
        lastSeen = info.st_ino;
        ++changesSeen;
      }
      int status = 0;
      // WNOHANG lets the loop go on while the child runs. A child that has ended is already reaped
      // here, and its pid must not be killed or waited for again.
      if (waitpid(pid, &status, WNOHANG) == pid) {
        childGone = true;
        break;
      }
      std::this_thread::yield();
    }
    // The first round kills wherever the writer happens to be; the others while a temporary file
    // is being written.
    while (round > 1 && !childGone && !fs::exists(Temporary()) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::yield();
    }
    if (!childGone) {
      // SIGKILL cannot be caught, so no destructor or last flush tidies up after the writer.
      kill(pid, SIGKILL);
      // Waits until the child is really gone, so that it cannot write while the parent opens the
      // file.
      waitpid(pid, nullptr, 0);
    }
    // Checked after the kill, because an ASSERT leaves the test at once and would otherwise leave
    // the child running.
    ASSERT_FALSE(childGone) << "the writer stopped by itself";
    ASSERT_EQ(changesSeen, round + 1) << "the writer made no progress";

    log_.Clear();
    auto store = Open();
    // A leftover temporary file is to be expected here and gives a warning; an error would mean
    // that the file itself could not be read.
    EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
    const std::string value = store->GetString("big");
    const std::size_t colon = value.find(':');
    ASSERT_NE(colon, std::string::npos);
    const int n = std::stoi(value.substr(0, colon));
    // The child's numbers start at 1 and rise from one rename to the next, so after three renames
    // seen the file holds at least number 3.
    EXPECT_GE(n, changesSeen);  // at least as new as the last rename seen
    // Rebuilds the text from the number found: "57:" must be followed by 262144 times 'f', as 57 %
    // 26 is 5. A shorter run or a second letter means a torn write.
    EXPECT_TRUE(value == Written(n)) << "torn value for write " << n;
  }
}

}  // namespace
