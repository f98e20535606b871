/*
 * Keeps the cloud side of the simulated store in one JSON file. The constructor loads it into the
 * base class; after that the base calls LoadCloudSide and StoreCloudSide at each successful
 * synchronisation, so the file is read again before it is replaced. Both report trouble to the log
 * and do not throw for malformed JSON or text that is not UTF-8.
 */
#include "platform/store/FolderCloudStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace platform {
namespace {

// 64 MiB, that is 67,108,864 bytes; a larger file is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // One write may take only part of the text: if 4096 of 10000 bytes went out, the next call
    // starts at offset 4096.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Temporary file, flushed, renamed over the old one, then the folder flushed: a crash leaves the
// old file or the new one. The temporary file is always created new (O_EXCL, no link followed), so
// a file or a link left standing under a temporary name is never opened or written through.
bool WriteFileDurably(const std::string& folder, const std::string& path, const std::string& text, std::string& why) {
  constexpr int kTemporaryNameTries = 16;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
    // Process 812 tries "cloud.json.812-0.tmp" first and "cloud.json.812-15.tmp" last.
    temp = engine::StrCat(path, ".", ::getpid(), "-", attempt, ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name already taken is worth another attempt; a missing folder or a refused permission
    // would fail the same way again.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = engine::StrCat("creating a temporary file beside it failed: ", std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Saved at once, because close may overwrite errno before the reason is reported.
  const int writeErrno = errno;
  ::close(fd);
  if (!written) {
    why = std::strerror(writeErrno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // By now the new file is in place, so failing to open or flush the folder does not turn the
  // result into a failure.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace

// folder_ is declared before path_ and so initialised first; path_ must be built from the member,
// since the parameter has been moved from.
FolderCloudStore::FolderCloudStore(std::string folder, CloudSettings settings)
    : SimulatedCloudStore(settings),
      folder_(std::move(folder)),
      path_((std::filesystem::path(folder_) / kFileName).string()) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) engine::Log::Error(engine::StrCat("Cloud store: cannot create ", folder_, ": ", ec.message()));
  // Done here because the base constructor cannot reach this class's override.
  ReplaceCloudSide(LoadCloudSide());
}

SimulatedCloudStore::Values FolderCloudStore::LoadCloudSide() {
  Values values;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return values;
  std::string reason;
  const auto size = std::filesystem::file_size(path_, ec);
  if (ec) {
    reason = ec.message();
  } else if (size > kMaxFileBytes) {
    reason = engine::StrCat(size, " bytes, over the limit of ", kMaxFileBytes);
  } else {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      reason = "not a JSON object";
    } else {
      for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
          reason = engine::StrCat("the value of \"", key, "\" is not a string");
          // One value that is not a string rejects the whole file; the entries gathered so far are
          // not returned.
          break;
        }
        values.insert_or_assign(key, value.get<std::string>());
      }
    }
  }
  if (reason.empty()) return values;
  const std::string aside = path_ + ".unreadable";
  std::filesystem::rename(path_, aside, ec);
  engine::Log::Error(engine::StrCat("Cloud store: ", path_, " cannot be read (", reason, "); moved to ", aside,
                                    " and started empty"));
  return {};
}

bool FolderCloudStore::StoreCloudSide(const Values& values) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) json[key] = value;
  // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
  // would throw.
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string why;
  if (WriteFileDurably(folder_, path_, text, why)) return true;
  engine::Log::Error(engine::StrCat("Cloud store: cannot write ", path_, ": ", why));
  return false;
}

}  // namespace platform
