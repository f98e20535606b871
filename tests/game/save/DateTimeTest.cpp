#include "game/save/DateTime.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/WallClock.h"
#include "game/save/SaveDataText.h"

using engine::MakeUtc;
using engine::ManualWallClock;
using game::DateTime;
using game::SaveData;
using game::SaveDataText;

namespace {

// Today is the first moment of the local date, written with its own offset, and it reads back
// from the record's text as the same value, also on days whose midnight does not exist.
TEST(DateTimeTest, TodayIsTheFirstMomentOfTheLocalDayAndSurvivesTheText) {
  struct Case {
    const char* zone;
    engine::WallTime now;
    const char* written;
  };
  const Case cases[] = {
      {"Europe/Berlin", MakeUtc(2024, 7, 10, 12, 0, 0), "2024-07-10T00:00:00+02:00"},
      // Clocks go forward at 02:00 and back at 02:00: midnight exists, on either side of the change.
      {"America/New_York", MakeUtc(2024, 3, 10, 15, 0, 0), "2024-03-10T00:00:00-05:00"},
      {"America/New_York", MakeUtc(2024, 11, 3, 15, 0, 0), "2024-11-03T00:00:00-04:00"},
      // Clocks go back from 00:00 -03:00 to 23:00 -04:00: the day's midnight is the later one.
      {"America/Santiago", MakeUtc(2024, 4, 7, 15, 0, 0), "2024-04-07T00:00:00-04:00"},
      // Clocks go forward from 00:00 to 01:00: the day begins at 01:00.
      {"America/Santiago", MakeUtc(2024, 9, 8, 16, 0, 0), "2024-09-08T01:00:00-03:00"},
      {"America/Santiago", MakeUtc(2024, 9, 8, 4, 0, 0), "2024-09-08T01:00:00-03:00"},  // the first moment
      {"Asia/Beirut", MakeUtc(2024, 3, 31, 12, 0, 0), "2024-03-31T01:00:00+03:00"},
      {"Asia/Beirut", MakeUtc(2024, 4, 1, 12, 0, 0), "2024-04-01T00:00:00+03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.written);
    ManualWallClock clock(c.now);
    clock.SetZone(c.zone);
    SaveData data(clock);
    data.DailyRewardDate = DateTime::Today(clock);
    const std::string text = SaveDataText::Write(data);
    EXPECT_NE(text.find(std::string("\"DailyRewardDate\":\"") + c.written + "\""), std::string::npos) << text;
    auto read = SaveDataText::Read(text, clock);
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->DailyRewardDate, data.DailyRewardDate);
    EXPECT_LE(data.DailyRewardDate.Ticks, DateTime::Now(clock).Ticks);
  }
}

}  // namespace
