#pragma once
// Preferences kept in one JSON file under the data folder. A set changes the value in memory at
// once and hands the whole new state to the store's one writer thread, which writes it durably
// (temporary file, flushed to disk, renamed into place, folder flushed): a crash or a kill leaves
// the old file or the new one, never a torn one, and no frame waits for the disk. Sets that arrive
// while a write is under way are coalesced: only the newest state is written next. Flush waits
// for the writer; the destructor flushes.
//
// A file whose content cannot be read as a store is kept aside under a dated name and reported;
// the store then starts empty rather than overwrite it. A file that cannot even be opened or read
// (permission, descriptors, an I/O error) stays where it is: the store reports it and keeps this
// run's values in memory only, so the file is never overwritten.

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

class FilePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.json";
  static constexpr const char* kTemporarySuffix = ".tmp";
  static constexpr std::size_t kDefaultMaxFileBytes = std::size_t{16} << 20;

  // The steps of one write, in order.
  enum class WriteStep { OpenTemporary, WriteTemporary, SyncTemporary, CloseTemporary, Rename, SyncFolder };
  static const char* WriteStepName(WriteStep step);

  // Asked before each step (on the writer thread); answering false makes the step fail as a full
  // or broken disk would.
  using WriteFault = std::function<bool(WriteStep)>;

  struct Options {
    // Larger files are refused on reading, and writes that would make one are not made.
    std::size_t maxFileBytes = kDefaultMaxFileBytes;
    WriteFault fault;  // tests only
    int openFault = 0;  // tests only: an errno that opening the file fails with
  };

  // Reads <folder>/preferences.json; `clock` dates the name an unreadable file is kept aside under.
  FilePreferenceStore(std::filesystem::path folder, const WallClock& clock);
  FilePreferenceStore(std::filesystem::path folder, const WallClock& clock, Options options);
  ~FilePreferenceStore() override;
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

  bool HasKey(std::string_view key) const override { return memory_.HasKey(key); }
  int GetInt(std::string_view key, int defaultValue = 0) const override { return memory_.GetInt(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
    return memory_.GetString(key, defaultValue);
  }
  // The value changes in memory at once, even when writing it fails (logged at error level, from
  // the writer); the next set writes everything again.
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  // Returns once everything set so far is on disk, or its write has failed.
  void Flush() override;

  const std::filesystem::path& FilePath() const { return file_; }
  // False when the last finished write failed, or when writing is off this run (a file that could
  // not be opened, or an unreadable one that could not be moved out of the way). Flush first to
  // know about the latest set.
  bool LastWriteSucceeded() const;

 private:
  using Values = std::map<std::string, MemoryPreferenceStore::Value, std::less<>>;

  void Load(const WallClock& clock);
  void KeepAside(const std::string& reason, const WallClock& clock);
  // Hands the current state to the writer.
  void Save();
  void WriterLoop();
  void Write(const Values& values);
  bool WriteDurably(const std::string& text, WriteStep& failedStep, int& failedErrno);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  Options options_;
  MemoryPreferenceStore memory_;
  bool writable_ = true;

  // Shared with the writer thread.
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a state to write, or the end
  std::condition_variable idle_;  // nothing pending and nothing being written
  std::optional<Values> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  bool lastWriteSucceeded_ = true;
  std::thread writer_;  // started with the first set
};

}  // namespace engine
