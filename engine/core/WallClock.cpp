/*
 * Local time is the UTC moment plus the zone's offset, split into calendar fields. The offset
 * comes from the virtual OffsetAt, so the system and manual clocks share the arithmetic. A manual
 * clock with a named zone switches TZ around the system look-up.
 */
#include "engine/core/WallClock.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Serialises named-zone look-ups, because TZ is one setting for the whole process.
std::mutex g_tzMutex;

int SystemOffsetAt(WallTime moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

LocalDateTime WallClock::ToLocal(WallTime moment) const {
  using namespace std::chrono;
  const int offset = OffsetAt(moment);
  // With an offset of 19800, 20:00 UTC becomes 01:30 on the next day.
  const auto shifted = moment + seconds(offset);
  // Floor rounds down before 1970 too, so the time since midnight is never negative.
  const auto days = floor<std::chrono::days>(shifted);
  const year_month_day ymd{days};
  const auto sinceMidnight = duration_cast<microseconds>(shifted - days);
  const hh_mm_ss hms{sinceMidnight};
  LocalDateTime out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(hms.hours().count());
  out.minute = static_cast<int>(hms.minutes().count());
  out.second = static_cast<int>(hms.seconds().count());
  out.microsecond = static_cast<int>(hms.subseconds().count());
  out.offsetSeconds = offset;
  return out;
}

int SystemWallClock::OffsetAt(WallTime moment) const { return SystemOffsetAt(moment); }

int ManualWallClock::OffsetAt(WallTime moment) const {
  if (!zone_) return offset_;
  // glibc reads TZ on tzset(); switch it for the look-up only and put it back.
  std::lock_guard lock(g_tzMutex);
  const char* previous = std::getenv("TZ");
  // Copied because the setenv below may invalidate the pointer from getenv.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", zone_->c_str(), 1);
  tzset();
  const int offset = SystemOffsetAt(moment);
  // The pointer now serves only to tell a variable that was unset from one that was set but empty.
  if (previous != nullptr) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  return offset;
}

WallTime MakeUtc(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // The month must be 1 to 12; a day past the month's end rolls over, so 30 February 2023 gives 2
  // March.
  const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
  return time_point_cast<system_clock::duration>(date + hours(hour) + minutes(minute) + seconds(second));
}

}  // namespace engine
