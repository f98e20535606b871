#include "game/save/DateTime.h"

#include <algorithm>
#include <chrono>

namespace game {
namespace {

using namespace std::chrono;
using TickDuration = duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719'162;
constexpr std::int64_t kEpochTicks = kEpochDays * DateTime::kTicksPerDay;
// The clock's time points count nanoseconds in 64 bits (about 1678 to 2262); moments outside
// are looked up at the nearest end, where zone rules no longer change.
constexpr std::int64_t kInstantLimitTicks = 9'000'000'000'000'000'000LL / 100;

engine::WallTime InstantFromUnixTicks(std::int64_t unixTicks) {
  const std::int64_t clamped = std::clamp(unixTicks, -kInstantLimitTicks, kInstantLimitTicks);
  return engine::WallTime(duration_cast<system_clock::duration>(TickDuration(clamped)));
}

year_month_day CivilOf(std::int64_t ticks) {
  const std::int64_t days = ticks / DateTime::kTicksPerDay;
  return year_month_day{sys_days{std::chrono::days{days - kEpochDays}}};
}

}  // namespace

DateTime DateTime::FromInstant(engine::WallTime moment, const engine::WallClock& clock) {
  const int offset = clock.OffsetAt(moment);
  const std::int64_t unixTicks = floor<TickDuration>(moment.time_since_epoch()).count();
  DateTime out;
  out.Ticks = std::clamp<std::int64_t>(unixTicks + kEpochTicks + offset * kTicksPerSecond, 0, kMaxTicks);
  out.Kind = DateTimeKind::Local;
  out.OffsetSeconds = offset;
  return out;
}

std::optional<DateTime> DateTime::FromUtcTicks(std::int64_t utcTicks, const engine::WallClock& clock) {
  if (utcTicks < 0 || utcTicks > kMaxTicks) return std::nullopt;
  const int offset = clock.OffsetAt(InstantFromUnixTicks(utcTicks - kEpochTicks));
  const std::int64_t localTicks = utcTicks + offset * kTicksPerSecond;
  if (localTicks < 0 || localTicks > kMaxTicks) return std::nullopt;
  DateTime out;
  out.Ticks = localTicks;
  out.Kind = DateTimeKind::Local;
  out.OffsetSeconds = offset;
  return out;
}

DateTime DateTime::Now(const engine::WallClock& clock) { return FromInstant(clock.Now(), clock); }

DateTime DateTime::Today(const engine::WallClock& clock) {
  const DateTime now = Now(clock);
  DateTime today = now.Date();
  const std::int64_t midnightTicks = today.Ticks;
  // The moment local midnight stands for under a given offset, and whether the zone really has
  // that offset then. Midnight may lie on the other side of a daylight-saving change from now.
  auto moment = [&](int offset) { return midnightTicks - kEpochTicks - offset * kTicksPerSecond; };
  auto offsetAt = [&](std::int64_t unixTicks) { return clock.OffsetAt(InstantFromUnixTicks(unixTicks)); };
  const int first = offsetAt(moment(now.OffsetSeconds));
  const int second = offsetAt(moment(first));
  if (second == first) {
    today.OffsetSeconds = first;
    return today;
  }
  if (offsetAt(moment(second)) == second) {
    today.OffsetSeconds = second;
    return today;
  }
  // Midnight falls into a gap (clocks put forward at 00:00): the day begins at the first local
  // time that exists, the end of the gap. A value that exists reads back from its text as itself.
  const int before = std::min(first, second);
  const int after = std::max(first, second);
  std::int64_t lo = moment(after) / kTicksPerSecond;  // still before the change
  std::int64_t hi = moment(before) / kTicksPerSecond; // already after it
  if (offsetAt(lo * kTicksPerSecond) != before || offsetAt(hi * kTicksPerSecond) != after) return today;
  while (hi - lo > 1) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (offsetAt(mid * kTicksPerSecond) == before) lo = mid;
    else hi = mid;
  }
  const std::int64_t changeUnixTicks = hi * kTicksPerSecond;
  today.Ticks = std::min(changeUnixTicks + kEpochTicks + after * kTicksPerSecond, now.Ticks);
  today.OffsetSeconds = after;
  return today;
}

DateTime DateTime::Unzoned(int year, int month, int day, int hour, int minute, int second) {
  const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
  DateTime out;
  out.Ticks = (date.time_since_epoch().count() + kEpochDays) * kTicksPerDay +
              (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
  return out;
}

DateTime DateTime::Date() const {
  DateTime out = *this;
  out.Ticks -= Ticks % kTicksPerDay;
  return out;
}

int DateTime::Year() const { return static_cast<int>(CivilOf(Ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(Ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(Ticks).day())); }

engine::WallTime DateTime::ToInstant() const {
  const std::int64_t offsetTicks = Kind == DateTimeKind::Local ? OffsetSeconds * kTicksPerSecond : 0;
  return InstantFromUnixTicks(Ticks - kEpochTicks - offsetTicks);
}

double MinutesBetween(const DateTime& later, const DateTime& earlier) {
  return static_cast<double>(later.Ticks - earlier.Ticks) / static_cast<double>(DateTime::kTicksPerMinute);
}

}  // namespace game
