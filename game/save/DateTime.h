#pragma once
// Date-times of the saved record: 100-nanosecond ticks since 0001-01-01 00:00:00 of local wall-clock
// time, with a kind. Local values come from the device clock and remember the zone's offset at
// that moment (the text form writes it); unzoned values are plain wall-clock readings, such as the
// minimum 0001-01-01T00:00:00 that a date member holds by default.

#include <cstdint>
#include <optional>

#include "engine/core/WallClock.h"

namespace game {

enum class DateTimeKind { Unzoned, Local };

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // 9999-12-31T23:59:59.9999999, the last representable moment.
  static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

  std::int64_t Ticks = 0;
  DateTimeKind Kind = DateTimeKind::Unzoned;
  int OffsetSeconds = 0;  // Local only: the zone's offset from UTC at that moment

  // 0001-01-01T00:00:00, unzoned.
  static DateTime MinValue() { return DateTime{}; }
  // The local wall-clock reading of a moment in the clock's zone.
  static DateTime FromInstant(engine::WallTime moment, const engine::WallClock& clock);
  // The local reading, in the clock's zone, of a moment given as ticks of UTC wall-clock time;
  // none when either reading falls outside years 1 to 9999.
  static std::optional<DateTime> FromUtcTicks(std::int64_t utcTicks, const engine::WallClock& clock);
  static DateTime Now(const engine::WallClock& clock);
  // The first moment of today's local date: midnight, or, on a day whose midnight does not
  // exist (clocks put forward at 00:00), the first local time that does, so that the value reads
  // back from its text unchanged.
  static DateTime Today(const engine::WallClock& clock);
  // An unzoned value from a civil date and time (for tests and defaults).
  static DateTime Unzoned(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // The same kind at midnight of the same date.
  DateTime Date() const;
  int Year() const;
  int Month() const;
  int Day() const;
  // The moment this local value stands for; an unzoned value is read as UTC.
  engine::WallTime ToInstant() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// later - earlier in minutes, on the ticks alone whatever the kinds.
double MinutesBetween(const DateTime& later, const DateTime& earlier);

}  // namespace game
