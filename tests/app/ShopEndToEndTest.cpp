// The shop in the real executable, run headless as a new player would reach it: level 1 won, then
// the in-game bar's shop button, a part of a kit bought with the coins just won and put on, and the
// level played again wearing it. The record on disk shows the purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/boot/MainScene.h"
#include "game/custom/CustomType.h"
#include "game/level/LevelSolution.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataText.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameProcess;

// Level 1's recorded winning stroke as a script's drag: the main scene's camera shows 10 world
// units over the 960 reference pixels, centred on the origin.
std::string StrokeOfLevelOne() {
  const auto solution = game::LevelSolution::Read(std::string(INKGUARD_CONTENT_DIR) + "/levels/level01.solution.json");
  if (!solution) {
    ADD_FAILURE() << solution.Error().Message();
    return "";
  }
  const game::LevelSolution& s = solution.Value();
  std::ostringstream drag;
  drag << "drag";
  for (const engine::Vec2& p : s.points) drag << " " << 270.0f + 96.0f * p.x << " " << 480.0f - 96.0f * p.y;
  drag << " " << s.pointIntervalMs * static_cast<std::int64_t>(s.points.size() - 1) << "\n";
  return drag.str();
}

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 24) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

std::string Rgb(SDL_Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

bool Owns(const game::SaveData& record, game::CustomType slot, const std::string& key) {
  if (!record.BuyedCustomPartial) return false;
  for (const game::PartialCustomData& owned : *record.BuyedCustomPartial)
    if (owned.CustomType == slot)
      return std::count(owned.CustomKeys.begin(), owned.CustomKeys.end(), key) == 1;
  return false;
}

std::string Wears(const game::SaveData& record, game::CustomType slot) {
  if (!record.CurrentCustomPartialKeys) return "";
  for (const game::PartialCustomEquipData& worn : *record.CurrentCustomPartialKeys)
    if (worn.CustomType == slot) return worn.Key;
  return "";
}

// Pixels of the headless picture (540x960): the open sky of level 2 and its ground strip, and the
// shop's orange header.
constexpr int kSkyX = 270, kSkyY = 330;
constexpr int kGroundX = 100, kGroundY = 862;
constexpr int kHeaderX = 300, kHeaderY = 100;

TEST(ShopEndToEndTest, SceneryBoughtWithTheCoinsOfLevelOneIsWornByTheLevel) {
  {
    engine::ComponentRegistry registry;
    game::MainScene::RegisterComponents(registry);
    if (registry.Find("GamePanel") == nullptr) GTEST_SKIP() << "this build's in-game bar has no shop button behaviour";
  }
  testsupport::TempFolder folder;
  GameProcess game(folder.Path());
  // A first run: the age screen answered, loading, level 1 won with its stroke and Next. Level 2
  // begins with 20 coins; the shop is opened at once, before level 2's ball lands. The level goes
  // on under the shop (its characters are lost while the player shops), so after the return the
  // losing panel's replay builds level 2 again, now in the Candy scenery.
  const std::string script =
      "wait 300\ndrag 270 480 270 560 300\nwait 1200\nclick ApplyButton\nwait 6500\n" + StrokeOfLevelOne() +
      "wait 9200\nclick NextButton\nwait 1500\nscreenshot " + game.File("level2.png") +
      "\nwait 20\nclick ShopButton\nwait 700\nscreenshot " + game.File("sets.png") +
      "\nwait 20\nclick PartsTab\nwait 400\nclick EnvirBuy\nwait 100\nscreenshot " + game.File("bought.png") +
      "\nwait 20\nclick EnvirEquip\nwait 100\nclick ShopReturn\nwait 1000\nclick LoseReplayButton\nwait 1000\nquit\n";
  const GameProcess::Run run = game.Play(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* line : {"Play level 2 (", "Open Shop"}) ASSERT_TRUE(run.Logged(line)) << line << "\n" << run.log;
  EXPECT_FALSE(run.Logged("No money")) << run.log;
  EXPECT_LT(run.Where("Play level 2 ("), run.Where("Open Shop"));

  // The shop was on screen.
  const auto header = GameProcess::PixelOf(game.File("sets.png"), kHeaderX, kHeaderY);
  ASSERT_TRUE(header) << "no shop picture";
  EXPECT_TRUE(Near(*header, 242, 155, 56)) << "the shop's orange header is not there: " << Rgb(*header);

  // Level 2 before the purchase and after it: the scenery changed from the base kit's.
  const auto skyBefore = GameProcess::PixelOf(game.File("level2.png"), kSkyX, kSkyY);
  const auto skyAfter = GameProcess::PixelOf(game.LastPicture(), kSkyX, kSkyY);
  const auto groundBefore = GameProcess::PixelOf(game.File("level2.png"), kGroundX, kGroundY);
  const auto groundAfter = GameProcess::PixelOf(game.LastPicture(), kGroundX, kGroundY);
  ASSERT_TRUE(skyBefore && skyAfter && groundBefore && groundAfter) << "a picture is missing";
  EXPECT_FALSE(Near(*skyBefore, skyAfter->r, skyAfter->g, skyAfter->b, 8))
      << "the sky did not change: " << Rgb(*skyBefore) << " then " << Rgb(*skyAfter);
  EXPECT_FALSE(Near(*groundBefore, groundAfter->r, groundAfter->g, groundAfter->b, 8))
      << "the ground did not change: " << Rgb(*groundBefore) << " then " << Rgb(*groundAfter);

  // The record: the 20 coins spent, both scenery slots own Candy and wear it, the other slots do not.
  const std::optional<std::string> text = game.SavedRecord();
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("CurrentMoney":0,)"), std::string::npos) << *text;
  EXPECT_NE(text->find(R"({"CustomType":1,"CustomKeys":["Base","Candy"]})"), std::string::npos) << *text;
  engine::SystemWallClock clock;
  const game::SaveDataText::ReadResult read = game::SaveDataText::Read(*text, clock);
  ASSERT_TRUE(read.data) << read.error;
  const game::SaveData& record = *read.data;
  EXPECT_EQ(record.CurrentMoney, 0);
  EXPECT_EQ(record.CurrentLevel, 2);
  for (game::CustomType slot : {game::CustomType::BG, game::CustomType::Ground}) {
    EXPECT_TRUE(Owns(record, slot, "Candy")) << game::CustomTypeName(slot);
    EXPECT_EQ(Wears(record, slot), "Candy") << game::CustomTypeName(slot);
  }
  for (game::CustomType slot : {game::CustomType::Bomb, game::CustomType::Line, game::CustomType::CharacterSimba}) {
    EXPECT_FALSE(Owns(record, slot, "Candy")) << game::CustomTypeName(slot);
    EXPECT_EQ(Wears(record, slot), "Base") << game::CustomTypeName(slot);
  }
}

}  // namespace
