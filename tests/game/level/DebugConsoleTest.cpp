// The test level picker from its shipped panel: options built from the template list alone, a
// chosen template built at once without a trace in the record, and the skip as the game chooses.
#include "game/level/DebugConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/boot/MainScene.h"
#include "tests/game/level/ControllerFixture.h"

namespace {

class DebugConsoleTest : public controllertest::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    SetLevels({5, 6, 7});
    BootKits();
    game::MainScene::RegisterComponents(registry_);
    engine::TemplateResult<engine::GameObject*> panel =
        loader_.Instantiate(game::CharacterViewDataFile::Resolve("ui/debug-levels.json"));
    ASSERT_TRUE(panel.Ok()) << panel.Error().Message();
    console_ = panel.Value()->GetComponent<game::DebugConsole>();
    ASSERT_NE(console_, nullptr);
    dropdown_ = console_->_levelsData.Get();
    ASSERT_NE(dropdown_, nullptr);
  }
  void Press(const char* button) {
    Eng().FindObject(button)->GetComponent<engine::ui::Button>()->Press();
    Driver().RunFrame();
  }

  engine::ComponentRegistry registry_;
  engine::TemplateLoader loader_{Eng(), registry_};
  game::DebugConsole* console_ = nullptr;
  engine::ui::Dropdown* dropdown_ = nullptr;
};

TEST_F(DebugConsoleTest, TheOptionsAreTheTemplateNamesInListOrderWhateverThePanelHeld) {
  dropdown_->AddOptions({"left over from authoring"});
  Driver().RunFrame();
  EXPECT_EQ(console_->_controller.Get(), controller_);  // the scene's controller, as none was authored
  EXPECT_EQ(dropdown_->Options(), (std::vector<std::string>{"Level5", "Level6", "Level7"}));
  dropdown_->SetValue(1);
  EXPECT_EQ(Eng().FindObject("Caption")->GetComponent<engine::ui::TextLabel>()->Text(), "Level6");
}

TEST_F(DebugConsoleTest, LoadBuildsTheChosenTemplateAndLeavesTheRecordAlone) {
  Record().CurrentLevel = 5;
  controller_->StartGame();
  Driver().RunFrame();
  controller_->UpdateLevelData(true, 5);
  const std::string text = RecordText();
  const int writes = prefs.stringWrites;
  dropdown_->SetValue(2);
  Press("LoadLevel");
  EXPECT_EQ(LiveNumber(), 7);
  EXPECT_EQ(title_->Text(), "Level 2");  // still the count of levels played plus one
  EXPECT_EQ(RecordText(), text);
  EXPECT_EQ(prefs.stringWrites, writes);
  EXPECT_EQ(Record().CurrentLevel, 5);
  EXPECT_EQ(LevelCount(), 1u);
}

TEST_F(DebugConsoleTest, SkipMovesOnAsTheGameChoosesAndRebuildsAnUntouchedCurrentLevel) {
  Record().CurrentLevel = 6;
  controller_->StartGame();
  Driver().RunFrame();
  Press("SkipLevel");
  // Level 5 is the first never completed nor skipped: the choice names it, and it is saved.
  EXPECT_EQ(LiveNumber(), 5);
  EXPECT_EQ(Record().CurrentLevel, 5);
  EXPECT_EQ(prefs.GetString(game::SaveController::kSaveKey), RecordText());
  const engine::Handle<game::LevelData> before(Live());
  Press("SkipLevel");
  EXPECT_EQ(LiveNumber(), 5);
  EXPECT_FALSE(before.IsAlive());  // rebuilt
  EXPECT_EQ(LevelCount(), 1u);
  EXPECT_EQ(Record().LevelsStatus->TryGet(5), (game::LevelDataStruct{0, 0}));
}

}  // namespace
