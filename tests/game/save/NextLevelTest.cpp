// The next-level choice of SaveController::RandomUplayedLevel.

#include <gtest/gtest.h>

#include "game/save/SaveController.h"
#include "tests/game/boot/StartupFixture.h"

using game::LevelDataStruct;
using startuptest::StartupFixture;

namespace {

struct NextLevelCase {
  const char* name;
  std::vector<std::pair<int, LevelDataStruct>> map;  // in insertion order
  // Each entry is an index into the candidate list, not a level number. With candidates 2 and 3,
  // the answer 1 gives level 3.
  std::vector<int> draws;                            // indexes the random source answers
  std::optional<int> expected;
  // Left empty when the choice must be made without touching the random source, which the test
  // then checks as strictly as the result.
  std::optional<int> drawnFrom;  // the size of the candidate list, when a draw happens
};
void PrintTo(const NextLevelCase& c, std::ostream* os) { *os << c.name; }

class NextLevelTest : public StartupFixture, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelTest, Chooses) {
  const NextLevelCase& c = GetParam();
  game::SaveController* save = AddSaveController();
  save->SaveData.LevelsStatus.emplace();
  // Set is called in the order of the vector, because the choice follows the map's insertion
  // order: levels 7 and 2, both unplayed, must give 7.
  for (const auto& [level, counts] : c.map) save->SaveData.LevelsStatus->Set(level, counts);
  random_->answers = c.draws;

  EXPECT_EQ(save->RandomUplayedLevel(), c.expected);
  // The line is expected once at Error level for each case, the empty map included.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "Find iteration"), 1);
  if (c.drawnFrom) {
    // One draw and no more, with 0 as its lower bound and the candidate count as its upper one.
    EXPECT_EQ(random_->ranges, (std::vector<std::pair<int, int>>{{0, *c.drawnFrom}}));
  } else {
    EXPECT_TRUE(random_->ranges.empty());
  }
}

// In LeastCompletedSecondOfTwo the completions are 2, 1, 1 and 3, so levels 2 and 3 share the
// minimum, the draw runs over 0 to 2, and index 1 picks level 3. In MinEqualsMaxGivesTheFirst
// level 2 has the fewest completions but was skipped. The two unskipped levels are equal at 2, so
// the first entry is expected without a draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextLevelTest,
    ::testing::Values(
        NextLevelCase{"FreshMapInSeedOrder", {{1, {0, 0}}, {2, {0, 0}}, {3, {0, 0}}}, {}, 1, std::nullopt},
        NextLevelCase{"AfterTheFirstWin", {{1, {1, 0}}, {2, {0, 0}}, {3, {0, 0}}}, {}, 2, std::nullopt},
        NextLevelCase{"SkippedLevelPassedOver", {{1, {1, 0}}, {2, {0, 1}}, {3, {0, 0}}}, {}, 3, std::nullopt},
        NextLevelCase{"NotSortedByNumber", {{7, {0, 0}}, {2, {0, 0}}}, {}, 7, std::nullopt},
        NextLevelCase{"EveryLevelOnceGivesTheFirst", {{4, {1, 0}}, {5, {1, 0}}, {6, {1, 0}}}, {}, 4, std::nullopt},
        NextLevelCase{"LeastCompletedFirstOfTwo", {{1, {2, 0}}, {2, {1, 0}}, {3, {1, 0}}, {4, {3, 0}}}, {0}, 2, 2},
        NextLevelCase{"LeastCompletedSecondOfTwo", {{1, {2, 0}}, {2, {1, 0}}, {3, {1, 0}}, {4, {3, 0}}}, {1}, 3, 2},
        NextLevelCase{"SkippedEntriesAreCandidatesToo", {{1, {3, 0}}, {2, {1, 0}}, {3, {1, 4}}}, {1}, 3, 2},
        NextLevelCase{"MinEqualsMaxGivesTheFirst", {{1, {2, 0}}, {2, {1, 1}}, {3, {2, 0}}}, {}, 1, std::nullopt},
        NextLevelCase{"AllSkippedOffersTheLeastCompleted", {{1, {1, 1}}, {2, {0, 1}}, {3, {1, 2}}}, {0}, 2, 1},
        // Nothing to draw from: every entry skipped with equal completions.
        NextLevelCase{"ThreeSkipsOfThreeLevels", {{1, {0, 1}}, {2, {0, 1}}, {3, {0, 1}}}, {}, 1, std::nullopt},
        NextLevelCase{"AllSkippedAllCompletedTwice", {{5, {2, 1}}, {6, {2, 3}}}, {}, 5, std::nullopt},
        NextLevelCase{"EmptyMap", {}, {}, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<NextLevelCase>& info) { return std::string(info.param.name); });

}  // namespace
