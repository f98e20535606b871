// The real executable on the main scene, run headless through scripts (tests/support/GameProcess.h):
// what a player sees from the first frame on, and what stays on disk between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/custom/CustomType.h"
#include "game/level/LevelSolution.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataText.h"
#include "engine/core/WallClock.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameProcess;

// Reference pixels of the headless picture (540x960): a point on the loading bar's fill, one on
// the dark plate behind the level title in the in-game bar, one on the victory card's cream and one
// on the losing card's ribbon.
constexpr int kBarFillX = 100, kBarFillY = 832;
constexpr int kTitlePlateX = 205, kTitlePlateY = 51;
constexpr int kCardX = 100, kCardY = 600;
constexpr int kLoseRibbonX = 100, kLoseRibbonY = 270;
// Where the in-game bar's other-apps and skip buttons lie (under an open victory panel).
constexpr const char* kOurGamesAt = "490 50";
constexpr const char* kSkipAt = "420 152";

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 24) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Error lines that are not the game's own ordinary traces.
std::vector<std::string> UnexpectedErrors(const std::string& log) {
  const char* ordinary[] = {"error: CallBoot",      "error: Call auth status change event", "error: Find iteration",
                            "error: UpdateLevelData", "error: Click btn",                     "Damage with"};
  std::vector<std::string> out;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("error:") == std::string::npos && line.find("ERROR") == std::string::npos) continue;
    bool known = false;
    for (const char* o : ordinary) known = known || line.find(o) != std::string::npos;
    if (!known) out.push_back(line);
  }
  return out;
}

std::size_t Occurrences(const std::string& log, const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// The first run's age screen: the list dragged down by one entry (age 99), then the confirm.
constexpr const char* kAnswerTheAgeScreen = "wait 300\ndrag 270 480 270 560 300\nwait 1200\nclick ApplyButton\n";

// A level's recorded winning stroke as a script's drag. The main scene's camera shows 10 world units
// (orthographic size 5) over the 960 reference pixels, centred on the origin.
std::string StrokeOf(const std::string& level) {
  const auto solution = game::LevelSolution::Read(std::string(INKGUARD_CONTENT_DIR) + "/levels/" + level + ".solution.json");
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

// A run that answers the age screen, waits through the loading screen, wins level 1 with its
// stroke, presses where two of the in-game bar's buttons lie under the victory panel, then Next.
// (With 20 ms frames: loading opens 3.4 s in, level 1 begins at 7.8 s; the stroke starts 0.5 s
// later, as its recording does, and the win opens the victory panel about 8 s after that.)
std::string FirstRunToLevelTwo(const GameProcess& game) {
  return std::string(kAnswerTheAgeScreen) + "wait 3000\nscreenshot " + game.File("loading.png") +
         "\nwait 3500\nscreenshot " + game.File("level1.png") + "\n" + StrokeOf("level01") + "wait 8500\nscreenshot " +
         game.File("victory.png") + "\ndown " + kOurGamesAt + "\nwait 40\nup " + kOurGamesAt + "\nwait 40\ndown " +
         kSkipAt + "\nwait 40\nup " + kSkipAt + "\nwait 500\nclick NextButton\nwait 1500\n";
}

std::optional<game::SaveData> ReadRecord(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  engine::SystemWallClock clock;
  game::SaveDataText::ReadResult read = game::SaveDataText::Read(*text, clock);
  if (!read.data) ADD_FAILURE() << read.error;
  return read.data;
}

// What the first run leaves: level 1 won once (Next recorded it), level 2 current, its coins.
void ExpectLevelOneWon(const std::optional<std::string>& text) {
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("CurrentLevel":2,)"), std::string::npos) << *text;
  EXPECT_NE(text->find(R"("CurrentMoney":20,)"), std::string::npos) << *text;
  EXPECT_NE(text->find(R"("LevelsStatus":{"1":{"CompletedCount":1,"SkipCount":0},"2":{"CompletedCount":0,"SkipCount":0})"),
            std::string::npos)
      << *text;
  const std::optional<game::SaveData> record = ReadRecord(text);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->CompletedLvlCount(), 1);
  EXPECT_EQ(record->PLayedLvlCount(), 1);
}

class EndToEndTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder_;
  GameProcess game_{folder_.Path()};
};

TEST_F(EndToEndTest, AFirstRunGoesFromTheAgeScreenThroughLoadingToLevelTwo) {
  const GameProcess::Run run = game_.Play(FirstRunToLevelTwo(game_) + "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;
  ASSERT_TRUE(game_.StoredAge());
  EXPECT_GE(*game_.StoredAge(), 13);
  for (const char* line : {"CallBoot", "Open Loading", "Play level 1 (", "Open GamePanel", "Open VictoryPanel",
                           "Click btn", "Play level 2 ("})
    ASSERT_TRUE(run.Logged(line)) << line << "\n" << run.log;
  EXPECT_LT(run.Where("CallBoot"), run.Where("Open Loading"));
  EXPECT_LT(run.Where("Open Loading"), run.Where("Open GamePanel"));
  EXPECT_LT(run.Where("Open VictoryPanel"), run.Where("Play level 2 ("));
  // The presses on the covered buttons reached neither: no list opened, no skip asked for.
  EXPECT_FALSE(run.Logged("Open OurGames")) << run.log;
  EXPECT_EQ(Occurrences(run.log, "UpdateLevelData"), 1u) << run.log;

  const auto bar = GameProcess::PixelOf(game_.File("loading.png"), kBarFillX, kBarFillY);
  ASSERT_TRUE(bar) << "no loading picture";
  EXPECT_TRUE(Near(*bar, 245, 196, 48)) << "the loading bar's fill is not there";
  const auto plate = GameProcess::PixelOf(game_.File("level1.png"), kTitlePlateX, kTitlePlateY);
  ASSERT_TRUE(plate);
  EXPECT_TRUE(Near(*plate, 38, 50, 74)) << "the in-game bar is not there";
  const auto card = GameProcess::PixelOf(game_.File("victory.png"), kCardX, kCardY);
  ASSERT_TRUE(card);
  EXPECT_TRUE(Near(*card, 255, 247, 234)) << "the victory panel is not shown";
  // The end: level 2 under the in-game bar, the victory panel gone.
  const auto after = GameProcess::PixelOf(game_.LastPicture(), kTitlePlateX, kTitlePlateY);
  ASSERT_TRUE(after);
  EXPECT_TRUE(Near(*after, 38, 50, 74)) << "the in-game bar is not there";
  EXPECT_FALSE(Near(*GameProcess::PixelOf(game_.LastPicture(), kCardX, kCardY), 255, 247, 234, 8));
  EXPECT_FALSE(Near(*GameProcess::PixelOf(game_.LastPicture(), kBarFillX, kBarFillY), 245, 196, 48));

  ExpectLevelOneWon(game_.SavedRecord());
  // The cloud stand-in was reached: its folder holds the synchronised side.
  EXPECT_TRUE(std::filesystem::exists(game_.CloudDir() / "cloud.json"));
}

TEST_F(EndToEndTest, ASecondRunSkipsTheAgeScreenAndOpensTheSavedLevel) {
  // The first run as the README's example plays it.
  const GameProcess::Run first = game_.Play(testsupport::ReadFile(std::string(INKGUARD_CONTENT_DIR) + "/scripts/first-run.txt"));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  const std::optional<std::string> saved = game_.SavedRecord();
  ExpectLevelOneWon(saved);
  const std::optional<int> age = game_.StoredAge();

  // No age asked: the start-up begins at once and level 2 comes up under the in-game bar (shown
  // 6.8 s in: this start-up also reconciles the cloud copy); then the bar's other-apps button,
  // pressed where it lies, opens the list over it.
  const GameProcess::Run run = game_.Play(std::string("wait 7200\nscreenshot ") + game_.File("level2.png") +
                                          "\ndown " + kOurGamesAt + "\nwait 40\nup " + kOurGamesAt + "\nwait 800\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;
  EXPECT_TRUE(run.Logged("Play level 2 (")) << run.log;
  EXPECT_FALSE(run.Logged("Play level 1 (")) << run.log;
  EXPECT_TRUE(run.Logged("Open OurGames")) << run.log;
  EXPECT_EQ(game_.StoredAge(), age);
  const auto plate = GameProcess::PixelOf(game_.File("level2.png"), kTitlePlateX, kTitlePlateY);
  ASSERT_TRUE(plate);
  EXPECT_TRUE(Near(*plate, 38, 50, 74)) << "the in-game bar is not there";
  const auto list = GameProcess::PixelOf(game_.LastPicture(), kCardX, kCardY);
  const auto level = GameProcess::PixelOf(game_.File("level2.png"), kCardX, kCardY);
  ASSERT_TRUE(list && level);
  EXPECT_FALSE(Near(*list, level->r, level->g, level->b, 8)) << "the other-apps list is not over the level";

  const std::optional<game::SaveData> before = ReadRecord(saved);
  const std::optional<game::SaveData> after = ReadRecord(game_.SavedRecord());
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->CurrentLevel, 2);
  EXPECT_EQ(after->LevelsStatus, before->LevelsStatus);
  EXPECT_EQ(after->CurrentMoney, before->CurrentMoney);
}

TEST_F(EndToEndTest, ANewInstallGetsTheProgressBackFromTheCloudCopy) {
  ASSERT_EQ(game_.Play(FirstRunToLevelTwo(game_) + "quit\n").exitCode, 0);
  ASSERT_TRUE(game_.CloudRecord());

  // A fresh data folder beside the same cloud folder: the age is asked again, the cloud copy
  // comes back, and the game goes on at level 2.
  game_.UseDataFolder("data-new-install");
  ASSERT_FALSE(game_.SavedRecord());
  const GameProcess::Run run = game_.Play(std::string(kAnswerTheAgeScreen) + "wait 7500\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;
  EXPECT_TRUE(run.Logged("Play level 2 (")) << run.log;
  ExpectLevelOneWon(game_.SavedRecord());
  const auto plate = GameProcess::PixelOf(game_.LastPicture(), kTitlePlateX, kTitlePlateY);
  ASSERT_TRUE(plate);
  EXPECT_TRUE(Near(*plate, 38, 50, 74)) << "the in-game bar is not there";
}

// Level 1 with no line drawn: the ball reaches the hero, the losing panel opens, and its Replay
// builds the level again with the record untouched. Lost once more, its skip goes through the
// desktop's simulated rewarded video and level 2 follows.
TEST_F(EndToEndTest, ALostLevelShowsTheLosingPanelAndReplayRebuildsIt) {
  game_.SeedAge(30);
  const std::string lost = game_.File("lost.png");
  const std::string replayed = game_.File("replayed.png");
  // Level 1 begins 5.8 s in and is lost about 2 s later.
  const GameProcess::Run run = game_.Play("wait 8800\nscreenshot " + lost + "\nwait 20\nclick LoseReplayButton\nwait 800\n" +
                                          "screenshot " + replayed + "\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;
  EXPECT_EQ(Occurrences(run.log, "Play level 1 ("), 2u) << run.log;
  EXPECT_LT(run.Where("Open LosingPanel"), run.log.rfind("Play level 1 ("));
  const auto ribbon = GameProcess::PixelOf(lost, kLoseRibbonX, kLoseRibbonY);
  ASSERT_TRUE(ribbon);
  EXPECT_TRUE(Near(*ribbon, 229, 87, 106)) << "the losing panel is not shown";
  const auto plate = GameProcess::PixelOf(replayed, kTitlePlateX, kTitlePlateY);
  ASSERT_TRUE(plate);
  EXPECT_TRUE(Near(*plate, 38, 50, 74)) << "the in-game bar is not there";
  EXPECT_FALSE(Near(*GameProcess::PixelOf(replayed, kLoseRibbonX, kLoseRibbonY), 229, 87, 106));
  std::optional<game::SaveData> record = ReadRecord(game_.SavedRecord());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->CurrentLevel, 1);
  EXPECT_EQ(record->PLayedLvlCount(), 0);

  const GameProcess::Run skipped = game_.Play(
      "wait 8800\nclick LoseSkipButton\nwait 200\nclick SimulatedRewardedGetReward\nwait 1000\nquit\n");
  ASSERT_EQ(skipped.exitCode, 0) << skipped.log;
  EXPECT_TRUE(UnexpectedErrors(skipped.log).empty()) << skipped.log;
  EXPECT_TRUE(skipped.Logged("Rewarded end with Completed")) << skipped.log;
  EXPECT_TRUE(skipped.Logged("Play level 2 (")) << skipped.log;
  const std::optional<std::string> text = game_.SavedRecord();
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("LevelsStatus":{"1":{"CompletedCount":0,"SkipCount":1},)"), std::string::npos) << *text;
  EXPECT_NE(text->find(R"("CurrentLevel":2,)"), std::string::npos) << *text;
}

TEST_F(EndToEndTest, ASavedRecordIsReadAtStartAndKeptAcrossRuns) {
  game::SaveData saved;
  saved.CurrentLevel = 3;
  saved.CurrentMoney = 120;
  saved.IsRated = true;
  saved.LevelsStatus = game::LevelStatusMap{};
  saved.LevelsStatus->Set(1, {2, 0});
  saved.LevelsStatus->Set(3, {0, 1});
  const std::string text = game::SaveDataText::Write(saved);
  game_.SeedRecord(text);
  game_.SeedAge(30);

  // The kits controller's boot fills the slot lists and saves, with the cloud copy: from the second
  // run on the start-up also reconciles that copy, which takes a little longer.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const GameProcess::Run played = game_.Play("wait 3000\nquit\n");
    ASSERT_EQ(played.exitCode, 0) << played.log;
    EXPECT_TRUE(played.Logged("CallBoot")) << played.log;
    EXPECT_TRUE(UnexpectedErrors(played.log).empty()) << played.log;
    const std::optional<std::string> stored = game_.SavedRecord();
    ASSERT_TRUE(stored);
    engine::SystemWallClock clock;
    const game::SaveDataText::ReadResult read = game::SaveDataText::Read(*stored, clock);
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->CurrentLevel, saved.CurrentLevel);
    EXPECT_EQ(read.data->CurrentMoney, saved.CurrentMoney);
    EXPECT_EQ(read.data->IsRated, saved.IsRated);
    EXPECT_EQ(read.data->LevelsStatus, saved.LevelsStatus);
    EXPECT_EQ(read.data->FirstLaunchDate, saved.FirstLaunchDate);
    ASSERT_TRUE(read.data->CurrentCustomPartialKeys);
    EXPECT_EQ(read.data->CurrentCustomPartialKeys->size(), 12u);
  }

  // That the run reads the device copy shows when it cannot: the copy is kept aside and reported.
  game_.SeedRecord("{\"CurrentLevel\": \"three\"}");
  const GameProcess::Run broken = game_.Play("wait 3000\nquit\n");
  ASSERT_EQ(broken.exitCode, 0) << broken.log;
  EXPECT_TRUE(broken.Logged("CurrentLevel")) << broken.log;
  EXPECT_TRUE(broken.Logged("CallBoot")) << broken.log;  // the start-up went on
}

// --open-panel lays each screen that no button of the game opens over the game once it is up.
TEST_F(EndToEndTest, TheEndRatingAndBoosterScreensOpenOverTheGame) {
  struct Case {
    const char* panel;
    const char* opened;  // the log line of its opening
    int x, y;            // a point on its card's ribbon
    int r, g, b;
  };
  const Case cases[] = {
      {"End", "Open EndGame", 120, 125, 67, 184, 107},
      {"Raiting", "Open Rating", 120, 215, 142, 107, 209},
      {"BuyPopup", "Open BuyPopup", 120, 225, 47, 179, 166},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    testsupport::TempFolder folder;
    GameProcess game(folder.Path());
    game.SeedAge(30);  // the age screen answered by an earlier run
    const GameProcess::Run run = game.Play("wait 7000\nquit\n", {"--open-panel", c.panel});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;
    ASSERT_TRUE(run.Logged(c.opened)) << run.log;
    EXPECT_LT(run.Where("Open GamePanel"), run.Where(c.opened));
    const auto ribbon = GameProcess::PixelOf(game.LastPicture(), c.x, c.y);
    ASSERT_TRUE(ribbon);
    EXPECT_TRUE(Near(*ribbon, c.r, c.g, c.b)) << int(ribbon->r) << "," << int(ribbon->g) << "," << int(ribbon->b);
  }
}

// The end screen as a player uses it: the picture saved, the rating screen and back, then retry.
TEST_F(EndToEndTest, TheEndScreenSavesItsPictureAndGoesToTheRatingAndBack) {
  const std::string shown = game_.File("end.png"), rating = game_.File("rating.png"), back = game_.File("back.png");
  game_.SeedAge(30);  // the age screen answered by an earlier run
  const GameProcess::Run run = game_.Play("wait 7000\nscreenshot " + shown +
                                              "\nclick EndShareButton\nclick EndRatingButton\nwait 700\nscreenshot " + rating +
                                              "\nclick RatingReturn\nwait 1200\nscreenshot " + back +
                                              "\nclick EndRetryButton\nwait 1200\nquit\n",
                                          {"--open-panel", "End"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;

  // A first run has played no level: the score is 0, the picture the game as it stood.
  const std::string stored = (game_.DataDir() / "Scores" / "0.png").string();
  EXPECT_TRUE(run.Logged("record picture stored as " + stored)) << run.log;
  const auto plate = GameProcess::PixelOf(stored, kTitlePlateX, kTitlePlateY);
  ASSERT_TRUE(plate) << "no picture " << stored;
  EXPECT_TRUE(Near(*plate, 38, 50, 74)) << "the stored picture is not the game's screen";
  EXPECT_FALSE(GameProcess::PixelOf(stored, 539, 959) == std::nullopt);  // the whole frame

  auto isGreen = [](const std::string& picture) {
    const auto c = GameProcess::PixelOf(picture, 120, 125);
    return c && Near(*c, 67, 184, 107);
  };
  auto isPurple = [](const std::string& picture) {
    const auto c = GameProcess::PixelOf(picture, 120, 215);
    return c && Near(*c, 142, 107, 209);
  };
  EXPECT_TRUE(isGreen(shown));
  EXPECT_TRUE(isPurple(rating));
  EXPECT_TRUE(isGreen(back));
  EXPECT_FALSE(isPurple(back));
  EXPECT_FALSE(isGreen(game_.LastPicture()));  // retry: back to the game
  EXPECT_EQ(run.log.find("Open EndGame", run.Where("Open EndGame") + 1), std::string::npos);  // shown once
}

// The shop as a new player reaches it: level 1 won, then the in-game bar's shop button at once as
// level 2 begins, the Candy scenery bought with the 20 coins won and put on, the return. Level 2
// goes on under the shop and is lost while the player shops, so the losing panel's replay builds
// it again, now in the Candy scenery; the record holds the purchase.
TEST_F(EndToEndTest, SceneryBoughtWithTheCoinsOfLevelOneIsWornByTheLevel) {
  // Pixels of the headless picture: the shop's orange header, level 2's open sky and ground strip.
  constexpr int kHeaderX = 300, kHeaderY = 100;
  constexpr int kSkyX = 270, kSkyY = 330;
  constexpr int kGroundX = 100, kGroundY = 862;
  const std::string level2 = game_.File("level2.png");
  const std::string sets = game_.File("sets.png");
  const GameProcess::Run run = game_.Play(
      FirstRunToLevelTwo(game_) + "screenshot " + level2 + "\nwait 20\nclick ShopButton\nwait 700\nscreenshot " + sets +
      "\nwait 20\nclick PartsTab\nwait 400\nclick EnvirBuy\nwait 100\nclick EnvirEquip\nwait 100\nclick ShopReturn\n"
      "wait 1000\nclick LoseReplayButton\nwait 1000\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;
  EXPECT_FALSE(run.Logged("No money")) << run.log;
  ASSERT_TRUE(run.Logged("Open Shop")) << run.log;
  EXPECT_LT(run.Where("Play level 2 ("), run.Where("Open Shop"));
  EXPECT_LT(run.Where("Open Shop"), run.log.rfind("Play level 2 ("));

  const auto header = GameProcess::PixelOf(sets, kHeaderX, kHeaderY);
  ASSERT_TRUE(header) << "no shop picture";
  EXPECT_TRUE(Near(*header, 242, 155, 56)) << "the shop is not shown";
  // Level 2 before the purchase and rebuilt after it: its sky and ground are no longer the base kit's.
  for (auto [x, y] : {std::pair{kSkyX, kSkyY}, std::pair{kGroundX, kGroundY}}) {
    const auto before = GameProcess::PixelOf(level2, x, y);
    const auto after = GameProcess::PixelOf(game_.LastPicture(), x, y);
    ASSERT_TRUE(before && after) << "a picture is missing";
    EXPECT_FALSE(Near(*before, after->r, after->g, after->b, 8)) << "the level does not wear the kit at " << x << "," << y;
  }

  // The record: the coins spent, both scenery slots own and wear Candy, the other slots do not.
  const std::optional<std::string> text = game_.SavedRecord();
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("CurrentMoney":0,)"), std::string::npos) << *text;
  EXPECT_NE(text->find(R"({"CustomType":1,"CustomKeys":["Base","Candy"]})"), std::string::npos) << *text;
  const std::optional<game::SaveData> record = ReadRecord(text);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->CurrentLevel, 2);
  const auto owns = [&record](game::CustomType slot) {
    for (const game::PartialCustomData& owned : record->BuyedCustomPartial.value_or(std::vector<game::PartialCustomData>{}))
      if (owned.CustomType == slot) return std::count(owned.CustomKeys.begin(), owned.CustomKeys.end(), "Candy") == 1;
    return false;
  };
  const auto wears = [&record](game::CustomType slot) -> std::string {
    for (const game::PartialCustomEquipData& worn : record->CurrentCustomPartialKeys.value_or(std::vector<game::PartialCustomEquipData>{}))
      if (worn.CustomType == slot) return worn.Key;
    return "";
  };
  for (game::CustomType slot : {game::CustomType::BG, game::CustomType::Ground}) {
    EXPECT_TRUE(owns(slot)) << game::CustomTypeName(slot);
    EXPECT_EQ(wears(slot), "Candy") << game::CustomTypeName(slot);
  }
  for (game::CustomType slot : {game::CustomType::Bomb, game::CustomType::Line, game::CustomType::CharacterSimba}) {
    EXPECT_FALSE(owns(slot)) << game::CustomTypeName(slot);
    EXPECT_EQ(wears(slot), "Base") << game::CustomTypeName(slot);
  }
}

TEST_F(EndToEndTest, WithoutADisplayAWindowRunSaysSoAndFails) {
  const GameProcess::Run run =
      game_.Launch({"--frames", "1", "--data-dir", game_.DataDir().string(), "--url-opening=log"},
                   {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(run.exitCode, 1) << run.log;
  EXPECT_TRUE(run.Logged("No display to open the window on")) << run.log;
}

// The window on a virtual X display: it opens at a size that fits, draws with the renderer chosen
// at start-up (said in the log), shows its first frame, and the process ends with exit 0 (in the
// sanitizer build: with no leak of our own).
TEST_F(EndToEndTest, AWindowOnAVirtualDisplayOpensAndEndsCleanly) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const GameProcess::Run run = game_.Launch(
      {"--frames", "30", "--data-dir", game_.DataDir().string(), "--cloud-dir", game_.CloudDir().string(),
       "--url-opening=log"},
      {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"}, "xvfb-run");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(run.Logged("Render device: window with ")) << run.log;
  EXPECT_TRUE(run.Logged("First frame presented")) << run.log;
}

// On the engine's software path a window shows the very pixels of a headless frame: a level that
// holds still (a ground, sprites tinted, turned, mirrored and half transparent, a line, and a bar
// with art, text, a coin and a half-transparent panel), its third frame in each, compared byte by
// byte. The display is large enough for the window to open at the 540x960 of the headless frame.
TEST_F(EndToEndTest, AWindowOnTheSoftwarePathShowsTheHeadlessPixels) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string level = std::string(INKGUARD_TEST_DATA_DIR) + "/levels/still.json";
  const std::vector<std::string> common = {"--level", level, "--frames", "3", "--data-dir", game_.DataDir().string(),
                                           "--cloud-dir", game_.CloudDir().string()};
  std::vector<std::string> headless = common, window = common;
  headless.insert(headless.end(), {"--headless", "--screenshot", game_.File("headless.png")});
  window.insert(window.end(), {"--software", "--screenshot", game_.File("window.png")});
  const GameProcess::Run still = game_.Launch(headless, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(still.exitCode, 0) << still.log;
  const GameProcess::Run shown =
      game_.Launch(window, {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"}, "xvfb-run", "1200x2000x24");
  ASSERT_EQ(shown.exitCode, 0) << shown.log;
  EXPECT_TRUE(shown.Logged("Render device: window with the engine's software path (asked for)")) << shown.log;

  engine::SurfacePtr a(IMG_Load(game_.File("headless.png").c_str()));
  engine::SurfacePtr b(IMG_Load(game_.File("window.png").c_str()));
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->w, 540);
  ASSERT_EQ(a->h, 960);
  ASSERT_EQ(b->w, a->w);
  ASSERT_EQ(b->h, a->h);
  int differing = 0;
  for (int y = 0; y < a->h; ++y)
    differing += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                             static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0;
  EXPECT_EQ(differing, 0) << "rows differ";
}

}  // namespace
