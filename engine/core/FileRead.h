#pragma once
// The one way a whole file is read into memory: it is opened without blocking (a fifo in a file's
// place cannot hang the caller), what was opened is examined before a byte is read (a device or a
// folder is refused, and so is a file over the cap), and at most cap + 1 bytes are ever read, so a
// file that grows while it is read is refused too instead of filling memory.

#include <cstddef>
#include <string>

namespace engine {

enum class FileReadStatus {
  Ok,
  Missing,     // no such file (or a folder on its path is missing)
  CannotOpen,  // permission, descriptors, an I/O error: the file may be fine
  NotRegular,  // a folder, a fifo, a device...
  TooLarge,    // over the cap, before or while reading
  CannotRead,  // examining or reading failed after opening
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Ok;
  std::string text;    // the whole file when Ok
  std::string reason;  // why not, for a log line: "not a regular file", "cannot be opened: Permission denied"
  int errorNumber = 0;  // errno of a failed open, examination or read

  bool Ok() const { return status == FileReadStatus::Ok; }
};

struct FileReadOptions {
  std::size_t maxBytes = std::size_t{4} << 20;
  // Off for inputs that may come through a pipe (a script given as /dev/stdin): they are then
  // opened as they are and read up to the cap, blocking while the writer writes.
  bool regularOnly = true;
};

FileReadResult ReadFileCapped(const std::string& path, const FileReadOptions& options);

// "file is larger than the N-byte limit"
std::string OverLimitReason(std::size_t maxBytes);

}  // namespace engine
