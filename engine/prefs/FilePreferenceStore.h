#pragma once
// Preferences kept in one JSON file under the data folder. Every set is written through at once
// (temporary file, flushed to disk, renamed into place, folder flushed), so a crash or a kill
// leaves the old file or the new one, never a torn one. A file that cannot be read is kept aside
// under a dated name and reported; the store then starts empty rather than overwrite it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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

  // Asked before each step; answering false makes the step fail as a full or broken disk would.
  using WriteFault = std::function<bool(WriteStep)>;

  struct Options {
    // Larger files are refused on reading, and writes that would make one are not made.
    std::size_t maxFileBytes = kDefaultMaxFileBytes;
    WriteFault fault;  // tests only
  };

  // Reads <folder>/preferences.json; `clock` dates the name an unreadable file is kept aside under.
  FilePreferenceStore(std::filesystem::path folder, const WallClock& clock);
  FilePreferenceStore(std::filesystem::path folder, const WallClock& clock, Options options);

  bool HasKey(std::string_view key) const override { return memory_.HasKey(key); }
  int GetInt(std::string_view key, int defaultValue = 0) const override { return memory_.GetInt(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
    return memory_.GetString(key, defaultValue);
  }
  // The value changes in memory even when writing it fails (logged at error level); the next set
  // writes everything again.
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;

  const std::filesystem::path& FilePath() const { return file_; }
  // False when the last write failed, or when writing is off because an unreadable file could not
  // be moved out of the way.
  bool LastWriteSucceeded() const { return lastWriteSucceeded_; }

 private:
  void Load(const WallClock& clock);
  void KeepAside(const std::string& reason, const WallClock& clock);
  void Save();
  bool WriteDurably(const std::string& text, WriteStep& failedStep, int& failedErrno);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  Options options_;
  MemoryPreferenceStore memory_;
  bool writable_ = true;
  bool lastWriteSucceeded_ = true;
};

}  // namespace engine
