/*
 * Checks local time for a named zone and for a fixed offset, and the bounds of seeded random
 * ranges. Clocks start from a chosen UTC moment and the generator from a fixed seed, so the
 * results don't hang on when the tests run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

namespace {

TEST(WallClock, LocalTimeCarriesTheZoneOffsetOfThatMoment) {
  struct Case {
    const char* zone;
    int month;
    int expectedOffset;
    int expectedHour;
  };
  const std::vector<Case> cases = {
      {"Asia/Kolkata", 1, 5 * 3600 + 1800, 17},
      {"America/New_York", 1, -5 * 3600, 7},
      {"America/New_York", 7, -4 * 3600, 8},  // summer time
      {"UTC", 7, 0, 12},
  };
  for (const auto& c : cases) {
    engine::ManualWallClock clock(engine::MakeUtc(2026, c.month, 15, 12, 0, 0));
    clock.SetZone(c.zone);
    const auto local = clock.LocalNow();
    EXPECT_EQ(local.offsetSeconds, c.expectedOffset) << c.zone;
    EXPECT_EQ(local.hour, c.expectedHour) << c.zone;
  }
}

TEST(WallClock, FixedOffsetShiftsTheCivilDate) {
  // 22:30 plus three hours is 01:30 the next day, so this one shift rolls over day, month and year
  // together.
  engine::ManualWallClock clock(engine::MakeUtc(2026, 12, 31, 22, 30, 0), 3 * 3600);
  const auto local = clock.LocalNow();
  EXPECT_EQ(local.year, 2027);
  EXPECT_EQ(local.month, 1);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 1);
  EXPECT_EQ(local.minute, 30);
}

TEST(Random, RangesStayInsideTheirBounds) {
  engine::SeededRandom random(1234);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = random.Range(0, 3);
    EXPECT_GE(n, 0);
    // The int range leaves out its upper bound, while the float range below may return it.
    EXPECT_LT(n, 3);
    const float f = random.Range(0.8f, 1.2f);
    EXPECT_GE(f, 0.8f);
    EXPECT_LE(f, 1.2f);
    sawTop = sawTop || n == 2;
  }
  // A generator stuck on 0 and 1 would pass the bounds checks, so 2 must turn up too.
  EXPECT_TRUE(sawTop);
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range answers its low end";
}

}  // namespace
