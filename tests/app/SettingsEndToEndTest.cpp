// The settings panel through the real executable, headless, reached as a player does, from the
// in-game bar: its daily gift, and a language picked and approved that is the next run's language
// from its first screen on.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/WallClock.h"
#include "engine/render/RenderDevice.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataText.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameProcess;

// In reference pixels of the headless picture (540x960): the loading screen's tagline, the
// settings panel's title and the daily gift's count.
constexpr SDL_Rect kTagline = {40, 275, 460, 45};
constexpr SDL_Rect kSettingsTitle = {90, 120, 340, 45};
constexpr SDL_Rect kGiftCount = {230, 668, 80, 28};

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

std::optional<game::SaveData> RecordIn(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  engine::SystemWallClock clock;
  game::SaveDataText::ReadResult read = game::SaveDataText::Read(*text, clock);
  if (!read.data) return std::nullopt;
  return std::move(read.data);
}

TEST(SettingsEndToEnd, AGiftAndALanguageTakenInSettingsAndTheLanguageSpeaksFromTheNextRunsFirstScreen) {
  testsupport::TempFolder folder;
  GameProcess game(folder.Path());
  game.SeedAge(30);  // an earlier run answered the age screen
  const std::string englishLoading = game.File("loading-en.png"), shown = game.File("settings.png"),
                    gift = game.File("settings-gift.png"), picked = game.File("settings-picked.png"),
                    germanLoading = game.File("loading-de.png");

  // First run, in the default language: the loading screen; then, once the in-game bar is up, its
  // settings button; the daily gift through the simulated video; the carousel one step to the
  // right (English -> Deutsch); approve.
  const GameProcess::Run first = game.Play(
      "wait 4500\nscreenshot " + englishLoading + "\nwait 2000\nclick SettingsButton\nwait 700\nscreenshot " + shown +
      "\nwait 50\nclick GiftButton\nwait 300\nclick SimulatedRewardedGetReward\nwait 600\nscreenshot " + gift +
      "\nwait 50\nclick LanguageNext\nwait 100\nscreenshot " + picked + "\nwait 50\nclick SettingsApprove\nwait 1200\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ASSERT_TRUE(first.Logged("Open Settings")) << first.log;
  EXPECT_LT(first.Where("Open GamePanel"), first.Where("Open Settings"));
  EXPECT_FALSE(first.Logged("error: /")) << first.log;  // every click of the script reached its button
  EXPECT_FALSE(first.Logged("No reward in daily")) << first.log;
  const std::optional<game::SaveData> saved = RecordIn(game.SavedRecord());
  ASSERT_TRUE(saved) << first.log;
  EXPECT_EQ(saved->Language, "de");
  EXPECT_EQ(saved->DailyCount, 1);
  EXPECT_EQ(saved->CurrentMoney, 80);  // a first day's gift
  const std::optional<game::SaveData> cloud = RecordIn(game.CloudRecord());
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->Language, "de");  // the language and the gift go with the cloud copy
  EXPECT_EQ(cloud->DailyCount, 1);
  EXPECT_GT(DifferingPixels(shown, gift, kGiftCount), 20) << "the count label still reads 0/5";
  EXPECT_GT(DifferingPixels(gift, picked, kSettingsTitle), 200) << "the panel's title was not re-translated";

  // Second run: the loading screen, the first screen the game opens, already speaks German.
  const GameProcess::Run second = game.Play("wait 4500\nscreenshot " + germanLoading + "\nwait 300\nquit\n");
  ASSERT_EQ(second.exitCode, 0) << second.log;
  ASSERT_TRUE(second.Logged("Open Loading")) << second.log;
  EXPECT_FALSE(second.Logged("unknown language code")) << second.log;
  EXPECT_GT(DifferingPixels(englishLoading, germanLoading, kTagline), 300) << "the tagline is the English one";
  EXPECT_EQ(DifferingPixels(englishLoading, germanLoading, {0, 0, 540, 60}), 0) << "not the same screen";
}

}  // namespace
