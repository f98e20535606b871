// The real executable on the main scene, run headless through scripts (tests/support/GameProcess.h):
// what a player sees from the first frame on, and what stays on disk between runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "game/save/SaveData.h"
#include "game/save/SaveDataText.h"
#include "engine/core/WallClock.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameProcess;

// Reference pixels of the headless picture (540x960): a point on the loading bar's fill, and one on
// the dark plate behind the level title in the in-game bar.
constexpr int kBarFillX = 100, kBarFillY = 832;
constexpr int kTitlePlateX = 205, kTitlePlateY = 51;

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 24) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Error lines that are not the game's own ordinary traces.
std::vector<std::string> UnexpectedErrors(const std::string& log) {
  const char* ordinary[] = {"error: CallBoot", "error: Call auth status change event"};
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

class EndToEndTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder_;
  GameProcess game_{folder_.Path()};
};

TEST_F(EndToEndTest, AFirstRunGoesFromTheLoadingScreenToTheGame) {
  const std::string loading = game_.File("loading.png");
  // The record loads about 1.5 s in; the bar then fades in and fills for 3.5 s.
  const GameProcess::Run run = game_.Play("wait 4500\nscreenshot " + loading + "\nwait 1700\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(UnexpectedErrors(run.log).empty()) << run.log;
  ASSERT_TRUE(run.Logged("CallBoot")) << run.log;
  ASSERT_TRUE(run.Logged("Open Loading")) << run.log;
  ASSERT_TRUE(run.Logged("Open GamePanel")) << run.log;
  EXPECT_LT(run.Where("CallBoot"), run.Where("Open Loading"));
  EXPECT_LT(run.Where("Open Loading"), run.Where("Open GamePanel"));

  const auto bar = GameProcess::PixelOf(loading, kBarFillX, kBarFillY);
  ASSERT_TRUE(bar) << "no picture " << loading;
  EXPECT_TRUE(Near(*bar, 245, 196, 48)) << "the loading bar's fill is not there";
  const auto plate = GameProcess::PixelOf(game_.LastPicture(), kTitlePlateX, kTitlePlateY);
  ASSERT_TRUE(plate);
  EXPECT_TRUE(Near(*plate, 38, 50, 74)) << "the in-game bar is not there";
  const auto after = GameProcess::PixelOf(game_.LastPicture(), kBarFillX, kBarFillY);
  EXPECT_FALSE(Near(*after, 245, 196, 48)) << "the loading screen is still shown";

  // The cloud stand-in was reached: its folder holds the synchronised side.
  EXPECT_TRUE(std::filesystem::exists(game_.CloudDir() / "cloud.json"));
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

TEST_F(EndToEndTest, WithoutADisplayAWindowRunSaysSoAndFails) {
  const GameProcess::Run run =
      game_.Launch({"--frames", "1", "--data-dir", game_.DataDir().string(), "--url-opening=log"},
                   {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(run.exitCode, 1) << run.log;
  EXPECT_TRUE(run.Logged("No display to open the window on")) << run.log;
}

// The window on a virtual X display: it opens at a size that fits, draws with the system's GL, and
// the process ends with exit 0 (in the sanitizer build: with no leak of our own).
TEST_F(EndToEndTest, AWindowOnAVirtualDisplayOpensAndEndsCleanly) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const GameProcess::Run run = game_.Launch(
      {"--frames", "30", "--data-dir", game_.DataDir().string(), "--cloud-dir", game_.CloudDir().string(),
       "--url-opening=log"},
      {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"}, "xvfb-run");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(run.Logged("Render device: window with the")) << run.log;
}

}  // namespace
