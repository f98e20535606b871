/*
 * Each message becomes an entry stamped with the current frame, which goes to the installed sink
 * or, when there is none, to stderr. The sink is guarded by a mutex, while the frame number and
 * the stderr level are atomics. LogCapture installs itself as the sink and puts back the one it
 * displaced when destroyed, so nested captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// Built on first use, so code that logs during static initialisation finds it ready.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
std::atomic<std::int64_t> g_frame{0};
std::atomic<int> g_stderrLevel{static_cast<int>(LogLevel::Info)};

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogEntry entry{level, g_frame.load(), std::string(message)};
  Sink sink;
  {
    // The sink is copied under the lock and called after it is released, so a sink may itself log
    // or call SetSink without deadlock.
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(entry);
    return;
  }
  // Relies on the enum's order: with the level at Warning (1), an Info line (0) is dropped.
  if (static_cast<int>(level) < g_stderrLevel.load()) return;
  std::fprintf(stderr, "[%lld] %s: %s\n", static_cast<long long>(entry.frame), LogLevelName(level),
               entry.message.c_str());
}

void Log::SetFrame(std::int64_t frame) { g_frame.store(frame); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetStderrLevel(LogLevel level) { g_stderrLevel.store(static_cast<int>(level)); }

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

// Takes no lock here: Count locks the same non-recursive mutex, and holding it already would
// deadlock.
bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) ++count;
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::string LogCapture::Dump() const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (const auto& e : entries_) {
    out += "[";
    out += std::to_string(e.frame);
    out += "] ";
    out += LogLevelName(e.level);
    out += ": ";
    out += e.message;
    out += "\n";
  }
  return out;
}

}  // namespace engine
