// End to end, headless and drawn, on the main scene: the real start-up with the save controller
// (in-memory preferences and the stand-in kits), the wallet and the kits controller booted by it,
// and the level controller over the shipped levels and kits, started by the in-game panel. Level 1
// is won by its recorded stroke, the victory panel's Next is pressed, and the next level comes up
// dressed in the worn kit; an equip re-dresses it at once, as the rendered frame shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/EngineStack.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/boot/MainScene.h"
#include "game/custom/CustomizationController.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/GameController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSolution.h"
#include "game/level/SolutionPlayer.h"
#include "game/save/SaveController.h"
#include "game/screens/BasePanel.h"
#include "game/screens/VictoryPanel.h"
#include "game/wallet/CoinsController.h"
#include "platform/PlatformKits.h"
#include "platform/apps/SimulatedAppServices.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/launch/WorkerTasks.h"
#include "platform/store/SimulatedCloudStore.h"
#include "platform/store/SimulatedStoreServices.h"

namespace {

struct Kits {
  engine::MemoryPreferenceStore prefs;
  platform::SimulatedStoreServices store;
  platform::SimulatedCloudStore cloud;
  platform::SimulatedAppServices apps;
  platform::DesktopHaptics haptics;
};

struct ResetStatics {
  ResetStatics() { engine::ResetAllStatics(); }
  ~ResetStatics() { engine::ResetAllStatics(); }
};

engine::EngineStackOptions Drawn() {
  engine::EngineStackOptions options;
  engine::RenderDeviceOptions device;
  device.backend = engine::RenderBackend::Headless;
  device.contentDir = INKGUARD_CONTENT_DIR;
  options.render = device;
  return options;
}

template <typename T>
T* One(engine::Engine& e) {
  const std::vector<T*> found = e.FindComponents<T>(true);
  return found.size() == 1 ? found.front() : nullptr;
}

// Kits first and the statics' reset around everything: they outlive the engine's teardown.
class LevelSequenceTest : protected Kits, protected ResetStatics, public ::testing::Test {
 protected:
  LevelSequenceTest() {
    engine::Engine& e = stack_.GetEngine();
    e.SetClock(std::make_unique<engine::ManualWallClock>(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600));
    e.SetPreferences(&prefs);
    prefs.SetInt("user_age", 30);  // an earlier run answered the age screen
    platform::PlatformKits::SetStore(&store);
    platform::PlatformKits::SetCloud(&cloud);
    platform::PlatformKits::SetApps(&apps);
    platform::PlatformKits::SetHaptics(&haptics);
    game::MainScene::RegisterComponents(stack_.Registry());
    engine::ui::UiSystem::Of(e);
  }
  ~LevelSequenceTest() override { platform::WorkerTasks::JoinAll(); }

  // The main scene up to the in-game panel, with everything booted and level 1 in play.
  void SetUp() override {
    ASSERT_NE(stack_.Device(), nullptr) << log_.Dump();
    engine::Engine& e = stack_.GetEngine();
    ASSERT_TRUE(stack_.Loader().LoadScene(game::MainScene::Path()).Ok()) << log_.Dump();
    save_ = One<game::SaveController>(e);
    wallet_ = One<game::CoinsController>(e);
    controller_ = One<game::GameController>(e);
    kits_ = One<game::CustomizationController>(e);
    ASSERT_TRUE(save_ && wallet_ && controller_ && kits_);
    game::BasePanel* inGame = nullptr;
    for (game::BasePanel* panel : e.FindComponents<game::BasePanel>(true))
      if (panel->State() == game::UIState::Game) inGame = panel;
    ASSERT_NE(inGame, nullptr);
    // The level's clock starts with it: its recorded stroke is timed from there.
    ASSERT_TRUE(driver_.RunUntil([&] { return Live() != nullptr && wallet_->IsBooted && kits_->IsBooted; }, 1000))
        << log_.Dump();
    EXPECT_FALSE(inGame->IsOpen);  // it fades in over the level just started
    victory_ = One<game::VictoryPanel>(e);
    ASSERT_NE(victory_, nullptr);
  }
  game::LevelData* Live() const { return controller_->_currentLevel.Get(); }
  std::int64_t NowMs() { return std::llround(stack_.GetEngine().GetTime().TimeSinceStart() * 1000.0); }
  const std::string& SpriteOf(const std::string& object) const {
    return Live()->Owner().FindChild(object)->GetComponent<engine::SpriteRenderer>()->GetSprite().texture;
  }
  SDL_Color PixelAt(int x, int y) {
    stack_.Render()->RenderFrame();
    engine::SurfacePtr frame = stack_.Device()->ReadPixels();
    const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  std::string StoredRecord() const { return prefs.GetString(game::SaveController::kSaveKey); }

  engine::LogCapture log_;
  engine::EngineStack stack_{Drawn()};
  engine::HeadlessDriver driver_{stack_.GetEngine()};
  game::SaveController* save_ = nullptr;
  game::CoinsController* wallet_ = nullptr;
  game::GameController* controller_ = nullptr;
  game::CustomizationController* kits_ = nullptr;
  game::VictoryPanel* victory_ = nullptr;
};

int Brightness(SDL_Color c) { return c.r + c.g + c.b; }

TEST_F(LevelSequenceTest, LevelOneIsWonByItsStrokeAndTheNextLevelComesUpDressedAndReDressedByAnEquip) {
  kits_->SetCurretnCustom("Candy");  // what this player wears
  ASSERT_NE(Live(), nullptr);        // started by the in-game panel's first opening
  ASSERT_EQ(Live()->LevelNumber(), 1);
  EXPECT_EQ(controller_->_textScore->Text(), "Level 1");

  engine::TemplateResult<game::LevelSolution> solution =
      game::LevelSolution::Read(game::CharacterViewDataFile::Resolve("levels/level01.solution.json"));
  ASSERT_TRUE(solution.Ok()) << solution.Error().Message();
  game::SolutionPlayer player(solution.Value());
  const std::int64_t start = NowMs();
  const bool won = driver_.RunUntil(
      [&] {
        player.Advance(NowMs() - start, stack_.Input(), *controller_->_camera);
        return victory_->IsOpen;
      },
      1500);
  ASSERT_TRUE(won) << log_.Dump();
  EXPECT_EQ(victory_->_currentLevel, 1);
  EXPECT_EQ(victory_->_coinsAddedd, 20);
  EXPECT_EQ(save_->SaveData.CurrentMoney, 20);

  // The victory panel's Next, once it shows.
  ASSERT_TRUE(driver_.RunUntil([&] { return victory_->_nextLevel->IsUsable(); }, 100));
  victory_->_nextLevel->Press();
  driver_.RunFrame();
  const std::string record = StoredRecord();
  EXPECT_NE(record.find(R"("CurrentLevel":2,)"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("LevelsStatus":{"1":{"CompletedCount":1,"SkipCount":0},"2":{"CompletedCount":0,"SkipCount":0})"),
            std::string::npos)
      << record;
  EXPECT_NE(record.find(R"("CurrentMoney":20,)"), std::string::npos) << record;
  ASSERT_EQ(Live()->LevelNumber(), 2);
  EXPECT_EQ(controller_->_textScore->Text(), "Level 2");
  EXPECT_EQ(stack_.GetEngine().FindComponents<game::LevelData>(true).size(), 1u);
  EXPECT_EQ(SpriteOf("Background"), "kits/candy/bg.svg");

  // An empty spot of the view shows the background, once the victory panel has faded out: lilac
  // in this kit (the bare camera's is a pale blue), dark at once after an equip of the night kit.
  driver_.RunFrames(26);
  EXPECT_FALSE(victory_->Owner().ActiveSelf());
  const int x = 30, y = 330;
  const SDL_Color before = PixelAt(x, y);
  kits_->SetCurretnCustom("Night");
  const SDL_Color after = PixelAt(x, y);
  EXPECT_EQ(SpriteOf("Background"), "kits/night/bg.svg");
  EXPECT_GT(before.r, before.g + 10) << int(before.r) << "," << int(before.g) << "," << int(before.b);
  EXPECT_GT(Brightness(before), 600);
  EXPECT_LT(Brightness(after), 250) << int(after.r) << "," << int(after.g) << "," << int(after.b);
  EXPECT_NE(StoredRecord().find(R"("CurrentCustomizationUI":"Night")"), std::string::npos);
}

}  // namespace
