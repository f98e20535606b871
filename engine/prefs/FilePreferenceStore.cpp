#include "engine/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

// File layout:
//   {"version": 1, "entries": [{"key": "user_age", "kind": "int", "value": 18},
//                              {"key": "Save", "kind": "string", "value": "{...}"},
//                              {"key": "odd", "kind": "string", "valueHex": "ff00"}]}
// Text that is not well-formed UTF-8 cannot be a JSON string, so such a key or value is kept as
// hex under "keyHex" / "valueHex" instead; every byte string round-trips.

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Values = std::map<std::string, MemoryPreferenceStore::Value, std::less<>>;

constexpr int kFormatVersion = 1;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Well-formed UTF-8 as Unicode defines it (no overlongs, no surrogates, nothing past U+10FFFF):
// exactly what the JSON reader accepts back.
bool IsWellFormedUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  auto continuation = [&](std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return at < n && s[at] >= low && s[at] <= high;
  };
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      i += 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!continuation(i + 1)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
      const unsigned char high = c == 0xED ? 0x9F : 0xBF;
      if (!continuation(i + 1, low, high) || !continuation(i + 2)) return false;
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
      const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
      if (!continuation(i + 1, low, high) || !continuation(i + 2) || !continuation(i + 3)) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
  }
  return out;
}

// Puts text under `name`, or as hex under `name`Hex when it cannot be a JSON string.
void PutText(json& entry, const std::string& name, const std::string& text) {
  if (IsWellFormedUtf8(text))
    entry[name] = text;
  else
    entry[name + "Hex"] = ToHex(text);
}

// Reads the text that PutText wrote; the error names the field and what is wrong with it.
std::optional<std::string> GetText(const json& entry, const std::string& name, std::string& error) {
  const std::string hexName = name + "Hex";
  const bool plain = entry.contains(name);
  const bool hex = entry.contains(hexName);
  if (plain == hex) {
    error = plain ? StrCat("has both \"", name, "\" and \"", hexName, "\"") : StrCat("has no \"", name, "\"");
    return std::nullopt;
  }
  const json& field = plain ? entry[name] : entry[hexName];
  if (!field.is_string()) {
    error = StrCat("\"", plain ? name : hexName, "\" is not a string");
    return std::nullopt;
  }
  if (plain) return field.get<std::string>();
  auto bytes = FromHex(field.get_ref<const std::string&>());
  if (!bytes) error = StrCat("\"", hexName, "\" is not hex");
  return bytes;
}

std::string Serialize(const Values& values) {
  json entries = json::array();
  for (const auto& [key, value] : values) {
    json entry = json::object();
    PutText(entry, "key", key);
    if (const int* number = std::get_if<int>(&value)) {
      entry["kind"] = "int";
      entry["value"] = *number;
    } else {
      entry["kind"] = "string";
      PutText(entry, "value", std::get<std::string>(value));
    }
    entries.push_back(std::move(entry));
  }
  json root = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
  return root.dump(1) + "\n";
}

// Fills `out` from the file's text, or answers why it cannot.
std::optional<std::string> Parse(const std::string& text, Values& out) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    return StrCat("bad JSON: ", e.what());
  }
  if (!root.is_object()) return std::string("the top level is not an object");
  if (!root.contains("version") || root["version"] != kFormatVersion) {
    return StrCat("\"version\" is not ", kFormatVersion);
  }
  if (!root.contains("entries") || !root["entries"].is_array()) return std::string("\"entries\" is not a list");
  std::size_t index = 0;
  for (const json& entry : root["entries"]) {
    auto fail = [&](const std::string& why) { return StrCat("entry ", index, ": ", why); };
    if (!entry.is_object()) return fail("not an object");
    std::string error;
    auto key = GetText(entry, "key", error);
    if (!key) return fail(error);
    if (out.count(*key) != 0) return fail("the key appears twice");
    if (!entry.contains("kind") || !entry["kind"].is_string()) return fail("\"kind\" is not a string");
    const std::string& kind = entry["kind"].get_ref<const std::string&>();
    if (kind == "int") {
      if (!entry.contains("value")) return fail("has no \"value\"");
      const json& value = entry["value"];
      bool inRange = false;
      if (value.is_number_unsigned())
        inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
      else if (value.is_number_integer())
        inRange = value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
      else
        return fail("\"value\" is not an integer");
      if (!inRange) return fail("\"value\" is out of the integer range");
      out.emplace(std::move(*key), static_cast<int>(value.get<std::int64_t>()));
    } else if (kind == "string") {
      auto value = GetText(entry, "value", error);
      if (!value) return fail(error);
      out.emplace(std::move(*key), std::move(*value));
    } else {
      return fail(StrCat("unknown \"kind\" \"", kind, "\""));
    }
    ++index;
  }
  return std::nullopt;
}

}  // namespace

const char* FilePreferenceStore::WriteStepName(WriteStep step) {
  switch (step) {
    case WriteStep::OpenTemporary:
      return "opening the temporary file";
    case WriteStep::WriteTemporary:
      return "writing the temporary file";
    case WriteStep::SyncTemporary:
      return "flushing the temporary file to disk";
    case WriteStep::CloseTemporary:
      return "closing the temporary file";
    case WriteStep::Rename:
      return "renaming the temporary file into place";
    case WriteStep::SyncFolder:
      return "flushing the folder to disk";
  }
  return "writing";
}

FilePreferenceStore::FilePreferenceStore(fs::path folder, const WallClock& clock)
    : FilePreferenceStore(std::move(folder), clock, Options{}) {}

FilePreferenceStore::FilePreferenceStore(fs::path folder, const WallClock& clock, Options options)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      temporary_(folder_ / (std::string(kFileName) + kTemporarySuffix)),
      options_(std::move(options)) {
  Load(clock);
}

FilePreferenceStore::~FilePreferenceStore() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void FilePreferenceStore::SetInt(std::string_view key, int value) {
  memory_.SetInt(key, value);
  Save();
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  memory_.SetString(key, value);
  Save();
}

bool FilePreferenceStore::LastWriteSucceeded() const {
  std::lock_guard lock(mutex_);
  return lastWriteSucceeded_;
}

void FilePreferenceStore::Load(const WallClock& clock) {
  // A temporary file is only ever complete once renamed; one still here is from a write that was
  // cut short, and the real file holds the last finished one.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(temporary_, ec))) {
    if (fs::remove(temporary_, ec))
      Log::Warning(StrCat("Preferences: removed ", temporary_.string(), " left by an interrupted write"));
    else
      Log::Warning(StrCat("Preferences: cannot remove ", temporary_.string(), ": ", ec.message()));
  }

  // Opened without blocking (a fifo in the file's place must not hang the start-up) and examined
  // before it is read.
  FileReadResult read;
  if (options_.openFault != 0) {
    read.status = FileReadStatus::CannotOpen;
    read.reason = StrCat("cannot be opened: ", ErrnoText(options_.openFault));
  } else {
    read = ReadFileCapped(file_.string(), {options_.maxFileBytes, true});
  }
  if (read.status == FileReadStatus::Missing) return;  // first run
  if (read.status == FileReadStatus::CannotOpen || read.status == FileReadStatus::CannotRead) {
    // Nothing says the file is bad: the player's record may be in it. Leave it where it is and
    // write nothing over it this run.
    writable_ = false;
    lastWriteSucceeded_ = false;
    Log::Error(StrCat("Preferences file ", file_.string(), " ", read.reason,
                      "; it is left in place, and this run's preferences are kept in memory only"));
    return;
  }
  std::optional<std::string> problem;
  if (read.status == FileReadStatus::TooLarge)
    problem = StrCat("is over the ", options_.maxFileBytes, "-byte cap");
  else if (!read.Ok())
    problem = "is " + read.reason;
  Values values;
  if (!problem) problem = Parse(read.text, values);
  if (problem) {
    KeepAside(*problem, clock);
    return;
  }
  for (auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value))
      memory_.SetInt(key, *number);
    else
      memory_.SetString(key, std::get<std::string>(value));
  }
}

void FilePreferenceStore::KeepAside(const std::string& reason, const WallClock& clock) {
  const LocalDateTime now = clock.LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  const std::string base = StrCat(file_.string(), ".unreadable-", stamp);
  // Never replace an earlier kept-aside file: a second bad file within the same second gets "-2".
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = StrCat(base, "-", n);
  fs::rename(file_, aside, ec);
  if (ec) {
    // Writing now would replace the only copy of whatever the player had; stay in memory instead.
    writable_ = false;
    lastWriteSucceeded_ = false;
    Log::Error(StrCat("Preferences file ", file_.string(), " ", reason, "; it cannot be moved aside to ", aside, " (",
                      ec.message(), "), so preferences will not be saved this run"));
    return;
  }
  Log::Error(StrCat("Preferences file ", file_.string(), " ", reason, "; kept aside as ", aside,
                    "; starting with no preferences"));
}

void FilePreferenceStore::Save() {
  if (!writable_) return;
  // The newest whole state replaces any the writer has not started on: sets that come faster than
  // the disk are written as one.
  Values snapshot = memory_.Values();
  try {
    std::lock_guard lock(mutex_);
    pending_ = std::move(snapshot);
    if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  } catch (const std::system_error& e) {
    // No thread to be had (the process is at its limit): this one write is made here, late but
    // whole; the next set tries for the thread again.
    Log::Error(StrCat("Preferences: no writer thread (", e.what(), "); writing on the caller's thread"));
    std::optional<Values> values;
    {
      std::lock_guard lock(mutex_);
      values.swap(pending_);
    }
    if (values) Write(*values);
    return;
  }
  wake_.notify_one();
}

void FilePreferenceStore::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

void FilePreferenceStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_.has_value() || stopping_; });
    if (!pending_) return;  // stopping, nothing left
    Values values = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    Write(values);
    lock.lock();
    writing_ = false;
    if (!pending_) idle_.notify_all();
  }
}

void FilePreferenceStore::Write(const Values& values) {
  std::string text;
  std::string failure;
  try {
    text = Serialize(values);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure.empty() && text.size() > options_.maxFileBytes) {
    // The reader would refuse such a file; keep the last one that it can read.
    failure = StrCat(text.size(), " bytes, over the ", options_.maxFileBytes, "-byte cap");
  }
  WriteStep failedStep = WriteStep::OpenTemporary;
  int failedErrno = 0;
  if (failure.empty() && !WriteDurably(text, failedStep, failedErrno))
    failure = StrCat(WriteStepName(failedStep), " failed: ", ErrnoText(failedErrno));
  if (!failure.empty()) Log::Error(StrCat("Preferences not saved to ", file_.string(), ": ", failure));
  std::lock_guard lock(mutex_);
  lastWriteSucceeded_ = failure.empty();
}

bool FilePreferenceStore::WriteDurably(const std::string& text, WriteStep& failedStep, int& failedErrno) {
  // An injected fault fails the step as the disk would; a failed write stops halfway through.
  auto injected = [&](WriteStep step) { return options_.fault && !options_.fault(step); };
  int fd = -1;
  auto fail = [&](WriteStep step, int error) {
    failedStep = step;
    failedErrno = error;
    if (fd >= 0) ::close(fd);
    if (step <= WriteStep::Rename) ::unlink(temporary_.c_str());
    return false;
  };

  if (injected(WriteStep::OpenTemporary)) return fail(WriteStep::OpenTemporary, EIO);
  fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail(WriteStep::OpenTemporary, errno);

  const std::size_t size = injected(WriteStep::WriteTemporary) ? text.size() / 2 : text.size();
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, text.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(WriteStep::WriteTemporary, errno);
    done += static_cast<std::size_t>(n);
  }
  if (size != text.size()) return fail(WriteStep::WriteTemporary, ENOSPC);

  if (injected(WriteStep::SyncTemporary)) return fail(WriteStep::SyncTemporary, EIO);
  if (::fsync(fd) != 0) return fail(WriteStep::SyncTemporary, errno);
  const bool closeInjected = injected(WriteStep::CloseTemporary);
  const int closed = ::close(fd);
  fd = -1;
  if (closeInjected || closed != 0) return fail(WriteStep::CloseTemporary, closeInjected ? EIO : errno);

  if (injected(WriteStep::Rename)) return fail(WriteStep::Rename, EIO);
  if (::rename(temporary_.c_str(), file_.c_str()) != 0) return fail(WriteStep::Rename, errno);

  // The rename lives in the folder's entries; flush them too, or a power cut may bring back the old file.
  if (injected(WriteStep::SyncFolder)) return fail(WriteStep::SyncFolder, EIO);
  const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return fail(WriteStep::SyncFolder, errno);
  const bool synced = ::fsync(folderFd) == 0;
  const int syncError = errno;
  ::close(folderFd);
  if (!synced) return fail(WriteStep::SyncFolder, syncError);
  return true;
}

}  // namespace engine
