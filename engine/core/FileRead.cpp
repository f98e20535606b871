/*
 * Reads a file whole into memory, up to a byte limit, and answers a failed system call with a
 * status and reason instead of throwing. ReadFileCapped opens first and then examines the open
 * descriptor, so the checks and the reading concern the same file even if the path is replaced
 * meanwhile. Failure builds each unsuccessful result, which carries no text.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/core/StrCat.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

FileReadResult Failure(FileReadStatus status, std::string reason, int errorNumber = 0) {
  FileReadResult result;
  result.status = status;
  result.reason = std::move(reason);
  result.errorNumber = errorNumber;
  return result;
}

}  // namespace

std::string OverLimitReason(std::size_t maxBytes) { return StrCat("file is larger than the ", maxBytes, "-byte limit"); }

FileReadResult ReadFileCapped(const std::string& path, const FileReadOptions& options) {
  if (path.empty()) return Failure(FileReadStatus::Missing, "file not found", ENOENT);
  // c_str() would end at the NUL and open a different, shorter path.
  if (path.find('\0') != std::string::npos) return Failure(FileReadStatus::Missing, "file not found", ENOENT);
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
  // Opening a fifo without a writer would otherwise block here, before fstat could show that it is
  // not a regular file.
  if (options.regularOnly) flags |= O_NONBLOCK;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Saved at once, since later calls may change errno.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Failure(FileReadStatus::Missing, "file not found", error);
    return Failure(FileReadStatus::CannotOpen, StrCat("cannot be opened: ", ErrnoText(error)), error);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    return Failure(FileReadStatus::CannotRead, StrCat("cannot be examined: ", ErrnoText(error)), error);
  }
  const bool regular = S_ISREG(info.st_mode);
  if (!regular && (options.regularOnly || S_ISDIR(info.st_mode)))
    return Failure(FileReadStatus::NotRegular, "not a regular file");
  if (regular && static_cast<std::uint64_t>(info.st_size) > options.maxBytes)
    return Failure(FileReadStatus::TooLarge, OverLimitReason(options.maxBytes));
  // A regular file opened without blocking reads as usual; only fifos and devices care.
  if (regular && options.regularOnly) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  FileReadResult result;
  std::string& text = result.text;
  // Sized by what fstat says, one byte over the cap at most, grown in steps for a pipe.
  const std::size_t cap = options.maxBytes;
  const std::size_t expected = regular ? static_cast<std::size_t>(info.st_size) : std::size_t{64} << 10;
  // The spare byte lets a file of 10 bytes end on a zero read without growing the 11-byte buffer.
  text.resize(std::min(cap, expected) + 1);
  std::size_t done = 0;
  for (;;) {
    // A full buffer beyond the cap proves the input too large. For a pipe with a cap of 100000 the
    // buffer goes from 65537 to 100001 bytes, and filling that ends the loop with done above cap.
    if (done == text.size()) {
      if (text.size() > cap) break;
      text.resize(std::min(cap + 1, text.size() * 2));
    }
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      return Failure(FileReadStatus::CannotRead, StrCat("cannot be read: ", ErrnoText(error)), error);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > cap) return Failure(FileReadStatus::TooLarge, OverLimitReason(cap));
  text.resize(done);
  return result;
}

}  // namespace engine
