#include "engine/prefs/FolderFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/StrCat.h"

namespace engine {
namespace {

// How many temporary names a write tries before it gives up; each try that meets an existing
// file (a temporary file left by a run that was killed) moves on to the next name.
constexpr int kTemporaryNameTries = 100;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and answers the close's errno, 0 when it succeeded.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace

bool EnsureOwnFolder(const std::filesystem::path& folder, std::string& error) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      error = StrCat(folder.string(), " cannot be examined: ", ErrnoText(errno));
      return false;
    }
    if (::mkdir(folder.c_str(), 0755) == 0) return true;
    // Someone may have made it in the meantime; what stands there now is checked below.
    if (errno != EEXIST || ::lstat(folder.c_str(), &info) != 0) {
      error = StrCat(folder.string(), " cannot be created: ", ErrnoText(errno));
      return false;
    }
  }
  if (S_ISLNK(info.st_mode)) {
    error = StrCat(folder.string(), " is a symbolic link, not a folder; it is not followed");
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = StrCat(folder.string(), " is a file, not a folder");
    return false;
  }
  return true;
}

bool ReplaceFileInFolder(const std::filesystem::path& folder, std::string_view name,
                         std::span<const std::uint8_t> bytes, std::string& error) {
  if (!IsPlainName(name)) {
    error = StrCat("\"", name, "\" is not a plain file name");
    return false;
  }
  const std::string target(name);
  // O_NOFOLLOW: a link in the folder's place fails here instead of leading somewhere else.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (dir.Get() < 0) {
    error = StrCat("opening the folder ", folder.string(), " failed: ", ErrnoText(errno));
    return false;
  }

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
    temporary = StrCat(".", target, ".", ::getpid(), "-", attempt, ".tmp");
    // O_EXCL: never opens what already stands under the name, a link included.
    fd = ::openat(dir.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = StrCat("creating a temporary file in ", folder.string(), " failed: ", ErrnoText(errno));
    return false;
  }
  Descriptor file(fd);
  auto fail = [&](const char* step, int why) {
    ::unlinkat(dir.Get(), temporary.c_str(), 0);
    error = StrCat(step, " ", (folder / temporary).string(), " failed: ", ErrnoText(why));
    return false;
  };

  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("writing", errno);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(file.Get()) != 0) return fail("flushing", errno);
  if (const int closeError = file.Close(); closeError != 0) return fail("closing", closeError);
  if (::renameat(dir.Get(), temporary.c_str(), dir.Get(), target.c_str()) != 0) {
    const int why = errno;
    ::unlinkat(dir.Get(), temporary.c_str(), 0);
    error = StrCat("renaming ", temporary, " to ", (folder / target).string(), " failed: ", ErrnoText(why));
    return false;
  }
  // The rename lives in the folder's entries; without this a power cut may bring the old file back.
  if (::fsync(dir.Get()) != 0) {
    error = StrCat("flushing the folder ", folder.string(), " failed: ", ErrnoText(errno));
    return false;
  }
  return true;
}

}  // namespace engine
