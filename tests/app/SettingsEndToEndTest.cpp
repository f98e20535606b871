// The settings panel through the real executable, headless: a language picked and approved in one
// run is the language of the next run from its first screen on.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "game/save/SaveDataText.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameProcess;

// The loading screen's tagline, in reference pixels of the headless picture (540x960).
constexpr SDL_Rect kTagline = {40, 275, 460, 45};

// How many pixels of the rectangle differ between two pictures of one size; -1 when either is
// unreadable.
int DifferingPixels(const std::string& a, const std::string& b, SDL_Rect area) {
  engine::SurfacePtr loadedA(IMG_Load(a.c_str())), loadedB(IMG_Load(b.c_str()));
  if (loadedA == nullptr || loadedB == nullptr) return -1;
  engine::SurfacePtr pa(SDL_ConvertSurfaceFormat(loadedA.get(), SDL_PIXELFORMAT_RGBA32, 0));
  engine::SurfacePtr pb(SDL_ConvertSurfaceFormat(loadedB.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (pa == nullptr || pb == nullptr || pa->w != pb->w || pa->h != pb->h) return -1;
  if (area.x + area.w > pa->w || area.y + area.h > pa->h) return -1;
  int differing = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const auto* p = static_cast<const Uint8*>(pa->pixels) + y * pa->pitch + x * 4;
      const auto* q = static_cast<const Uint8*>(pb->pixels) + y * pb->pitch + x * 4;
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48) ++differing;
    }
  return differing;
}

std::optional<std::string> LanguageIn(const std::optional<std::string>& record) {
  if (!record) return std::nullopt;
  engine::SystemWallClock clock;
  const game::SaveDataText::ReadResult read = game::SaveDataText::Read(*record, clock);
  if (!read.data) return std::nullopt;
  return read.data->Language;
}

TEST(SettingsEndToEnd, ALanguageApprovedInSettingsIsTheNextRunsFromItsFirstScreen) {
  testsupport::TempFolder folder;
  GameProcess game(folder.Path());
  {
    // An age given in an earlier run, so that every run starts past the age screen.
    std::filesystem::create_directories(game.DataDir());
    engine::SystemWallClock clock;
    engine::FilePreferenceStore prefs(game.DataDir(), clock);
    prefs.SetInt("user_age", 30);
  }
  const std::string englishLoading = game.File("loading-en.png"), shown = game.File("settings.png"),
                    picked = game.File("settings-picked.png"), germanLoading = game.File("loading-de.png");

  // First run, in the default language: the loading screen, then the settings panel over the game;
  // the carousel steps once to the right (English -> Deutsch) and the choice is approved.
  const GameProcess::Run first = game.Play("wait 4500\nscreenshot " + englishLoading + "\nwait 2500\nscreenshot " +
                                               shown + "\nwait 100\nclick LanguageNext\nwait 100\nscreenshot " + picked +
                                               "\nwait 100\nclick SettingsApprove\nwait 1200\nquit\n",
                                           {"--open-panel", "Setting"});
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ASSERT_TRUE(first.Logged("Open Settings")) << first.log;
  EXPECT_LT(first.Where("Open GamePanel"), first.Where("Open Settings"));
  EXPECT_FALSE(first.Logged("error: Click")) << first.log;
  EXPECT_EQ(LanguageIn(game.SavedRecord()), "de") << first.log;
  EXPECT_EQ(LanguageIn(game.CloudRecord()), "de") << first.log;  // the language goes with the cloud copy
  EXPECT_GT(DifferingPixels(shown, picked, {60, 120, 420, 60}), 200) << "the panel's title was not re-translated";

  // Second run: the loading screen, the first screen the game opens, already speaks German.
  const GameProcess::Run second = game.Play("wait 4500\nscreenshot " + germanLoading + "\nwait 300\nquit\n");
  ASSERT_EQ(second.exitCode, 0) << second.log;
  ASSERT_TRUE(second.Logged("Open Loading")) << second.log;
  EXPECT_FALSE(second.Logged("unknown language code")) << second.log;
  EXPECT_GT(DifferingPixels(englishLoading, germanLoading, kTagline), 300) << "the tagline is the English one";
  EXPECT_EQ(DifferingPixels(englishLoading, germanLoading, {0, 0, 540, 60}), 0) << "not the same screen";
  EXPECT_EQ(LanguageIn(game.SavedRecord()), "de");
}

}  // namespace
