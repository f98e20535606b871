#pragma once
// The wall clock and the local zone, injectable so that tests fix the moment and the zone.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

struct LocalDateTime {
  int year = 1;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
  int offsetSeconds = 0;  // the zone's offset from UTC at that moment
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual WallTime Now() const = 0;
  // The zone's offset from UTC at the given moment, in seconds.
  virtual int OffsetAt(WallTime moment) const = 0;

  LocalDateTime ToLocal(WallTime moment) const;
  LocalDateTime LocalNow() const { return ToLocal(Now()); }
};

// The machine's clock and zone (TZ and the system's zone rules, through localtime_r).
class SystemWallClock : public WallClock {
 public:
  WallTime Now() const override { return std::chrono::system_clock::now(); }
  int OffsetAt(WallTime moment) const override;
};

// A clock that tests set by hand; its zone is a fixed offset, or the zone rules of a TZ name.
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(WallTime now = WallTime{}, int offsetSeconds = 0) : now_(now), offset_(offsetSeconds) {}
  WallTime Now() const override { return now_; }
  int OffsetAt(WallTime moment) const override;

  void Set(WallTime now) { now_ = now; }
  void Advance(std::chrono::microseconds by) { now_ += by; }
  void SetFixedOffset(int offsetSeconds) { offset_ = offsetSeconds; zone_.reset(); }
  // Follows the rules of a zone such as "Asia/Kolkata" (read from the system's zone data).
  void SetZone(std::string tzName) { zone_ = std::move(tzName); }

 private:
  WallTime now_;
  int offset_;
  std::optional<std::string> zone_;
};

// UTC moment from a civil date and time in UTC.
WallTime MakeUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace engine
