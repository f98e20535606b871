// Every shipped level passes the level checker, is won by its recorded solution and is lost when
// nothing is drawn, headless, at the fixed 20 ms frame.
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
  EXPECT_GE(levels.size(), 8u);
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

TEST(ShippedLevelsTest, AreLostWhenNothingIsDrawn) {
  for (const std::string& level : Levels()) {
    SCOPED_TRACE(level);
    const LevelPlayground::Result result = Play(level, nullptr);
    EXPECT_EQ(result.outcome, LevelHost::Outcome::Failed);
    EXPECT_EQ(result.lineMs, -1);
    EXPECT_EQ(result.coins, 0);
  }
}

}  // namespace
