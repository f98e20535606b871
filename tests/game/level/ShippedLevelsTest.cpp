// Every shipped level, one test entry each (so that they run side by side), headless at the fixed
// 20 ms frame: it passes the level checker; its recorded solution wins it, also shifted by 0.15
// units and started 100 ms apart; careless input does not win it (nothing, a dot, flat strokes
// across the drawing area, a short stroke at the centre); and a person has time: it waits for the
// player (a swinging hazard that passes the moment by comes round again), or the winning stroke may
// still end 4 s after the level appears.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelFigures.h"
#include "game/level/LevelSolution.h"

namespace {

using game::LevelFigures;
using game::LevelHost;

game::LevelSolution SolutionOf(const std::string& level) {
  engine::TemplateResult<game::LevelSolution> solution = game::LevelSolution::Read(game::LevelSolution::PathFor(level));
  EXPECT_TRUE(solution.Ok()) << solution.Error().Message();
  return solution ? solution.Value() : game::LevelSolution{};
}

TEST(ShippedLevelsTest, AreThirtyOrMoreAndPassTheCheckerTogether) {
  engine::ResetAllStatics();
  engine::LogCapture quiet;
  const std::vector<std::string> levels = game::LevelChecker::ShippedLevels();
  EXPECT_GE(levels.size(), 30u);
  game::LevelChecker::Options options;
  options.requireSolution = true;
  // Together, for the numbers: each one unique.
  for (const game::LevelCheckError& error : game::LevelChecker(options).Check(levels)) ADD_FAILURE() << error.Message();
  engine::ResetAllStatics();
}

class ShippedLevelTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { engine::ResetAllStatics(); }
  void TearDown() override { engine::ResetAllStatics(); }
  const std::string& Level() const { return GetParam(); }
};

TEST_P(ShippedLevelTest, IsWonByItsSolution) {
  const game::LevelSolution solution = SolutionOf(Level());
  EXPECT_FALSE(solution.points.empty()) << "a solution draws a stroke";
  const game::LevelPlayground::Result result = LevelFigures::Play(Level(), &solution);
  EXPECT_EQ(result.outcome, LevelHost::Outcome::Completed) << LevelHost::OutcomeName(result.outcome);
  EXPECT_GE(result.lineMs, 0) << "the stroke became the line";
  EXPECT_EQ(result.coins, 20);
  for (const game::LevelPlayground::CharacterReport& c : result.characters) {
    if (c.positive) EXPECT_EQ(c.state, game::CharacterState::Normal) << c.name;
    else EXPECT_EQ(c.state, game::CharacterState::Destroyed) << c.name;
  }
}

TEST_P(ShippedLevelTest, IsStillWonShiftedAndStartedApart) {
  const LevelFigures::Robust robust = LevelFigures::PlayRobust(Level(), SolutionOf(Level()));
  EXPECT_EQ(robust.wins, robust.runs);
  for (const std::string& loss : robust.losses) ADD_FAILURE() << loss;
}

TEST_P(ShippedLevelTest, IsNotWonByCarelessInput) {
  const std::vector<LevelFigures::Trial> trials = LevelFigures::PlayCareless(Level());
  ASSERT_EQ(trials.size(), 8u);
  for (const LevelFigures::Trial& trial : trials)
    EXPECT_NE(trial.outcome, LevelHost::Outcome::Completed) << "won by " << trial.name;
  // Nothing drawn: lost, or undecided when its hazards wait for the player, and then untouched.
  const game::LevelPlayground::Result nothing = LevelFigures::Play(Level(), nullptr);
  EXPECT_EQ(nothing.lineMs, -1);
  EXPECT_EQ(nothing.coins, 0);
  if (nothing.outcome == LevelHost::Outcome::None) {
    for (const game::LevelPlayground::CharacterReport& c : nothing.characters)
      EXPECT_EQ(c.state, game::CharacterState::Normal) << c.name << ": nothing happens until the player acts";
  }
}

TEST_P(ShippedLevelTest, GivesAPersonTime) {
  const game::LevelPlayground::Result nothing = LevelFigures::Play(Level(), nullptr);
  const bool waits = nothing.outcome == LevelHost::Outcome::None;
  // Swept only as far as it must go.
  const LevelFigures::Finish finish =
      LevelFigures::LatestFinish(Level(), SolutionOf(Level()), {250, LevelFigures::kMinLatestFinishMs, waits});
  if (waits) {
    // Its hazards wait; one that swings may pass the moment by, but then it comes round again.
    if (!finish.waits) {
      EXPECT_GT(finish.againMs, finish.latestMs) << "missed at " << finish.latestMs << " ms, never again";
    }
    return;
  }
  EXPECT_GE(finish.latestMs, LevelFigures::kMinLatestFinishMs)
      << "the stroke must end by " << finish.latestMs << " ms after the level appears";
}

TEST_P(ShippedLevelTest, PassesTheChecker) {
  engine::LogCapture quiet;
  game::LevelChecker::Options options;
  options.requireSolution = true;
  for (const game::LevelCheckError& error : game::LevelChecker(options).Check({Level()})) ADD_FAILURE() << error.Message();
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(game::LevelChecker::ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
