// Every shipped level passes the level checker, is won by its recorded solution and is not won
// when nothing is drawn, headless, at the fixed 20 ms frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelPlayground.h"
#include "game/level/LevelSolution.h"

namespace {

using game::LevelHost;
using game::LevelPlayground;

constexpr std::int64_t kRunMs = 20000;

std::vector<std::string> Levels() {
  const std::vector<std::string> levels = game::LevelChecker::ShippedLevels();
  EXPECT_GE(levels.size(), 15u);
  return levels;
}

LevelPlayground::Result Play(const std::string& level, const game::LevelSolution* solution) {
  engine::ResetAllStatics();
  engine::LogCapture quiet;  // every hit is logged at error level
  LevelPlayground playground;
  EXPECT_TRUE(playground.Load(level));
  LevelPlayground::Result result = playground.Run(solution, kRunMs);
  engine::ResetAllStatics();
  return result;
}

TEST(ShippedLevelsTest, PassTheLevelChecker) {
  game::LevelChecker::Options options;
  options.requireSolution = true;
  const std::vector<std::string> levels = Levels();
  for (const game::LevelCheckError& error : game::LevelChecker(options).Check(levels)) ADD_FAILURE() << error.Message();
}

TEST(ShippedLevelsTest, AreWonByTheirRecordedSolution) {
  for (const std::string& level : Levels()) {
    SCOPED_TRACE(level);
    engine::TemplateResult<game::LevelSolution> solution = game::LevelSolution::Read(game::LevelSolution::PathFor(level));
    ASSERT_TRUE(solution.Ok()) << solution.Error().Message();
    EXPECT_FALSE(solution.Value().points.empty()) << "a solution draws a stroke";
    const LevelPlayground::Result result = Play(level, &solution.Value());
    EXPECT_EQ(result.outcome, LevelHost::Outcome::Completed);
    EXPECT_GE(result.lineMs, 0) << "the stroke became the line";
    EXPECT_EQ(result.coins, 20);
    for (const LevelPlayground::CharacterReport& c : result.characters) {
      if (c.positive) EXPECT_EQ(c.state, game::CharacterState::Normal) << c.name;
      else EXPECT_EQ(c.state, game::CharacterState::Destroyed) << c.name;
    }
  }
}

// A level whose hazards wait for the player (a bomb for the line, a crate for a tap) is still
// undecided; every other one is lost.
TEST(ShippedLevelsTest, AreLostOrUndecidedWhenNothingIsDrawn) {
  for (const std::string& level : Levels()) {
    SCOPED_TRACE(level);
    const LevelPlayground::Result result = Play(level, nullptr);
    EXPECT_TRUE(result.outcome == LevelHost::Outcome::Failed || result.outcome == LevelHost::Outcome::None)
        << LevelHost::OutcomeName(result.outcome);
    EXPECT_EQ(result.lineMs, -1);
    EXPECT_EQ(result.coins, 0);
    if (result.outcome == LevelHost::Outcome::None) {
      for (const LevelPlayground::CharacterReport& c : result.characters)
        EXPECT_EQ(c.state, game::CharacterState::Normal) << c.name << ": nothing happens until the player acts";
    }
  }
}

}  // namespace
