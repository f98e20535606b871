// The shipped age screen (content/ui/age-screen.json) with the start-up component put on it, as the
// main scene composes them, and the ads controller beside it: the first run asks, later runs go at
// once, and either way the start-up begins at the screen's teardown.

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/boot/CustomStart.h"
#include "packages/quillon/Runtime/QuillonManager.h"
#include "platform/PlatformKits.h"
#include "platform/ads/FakeAdMediation.h"
#include "support/Golden.h"
#include "tests/support/RenderTest.h"
#include "tests/support/TempFolder.h"

using engine::LogLevel;
using Velmora::Quillon::QuillonManager;
using Velmora::Quillon::SnapScrolling;

namespace {

struct Services {
  engine::MemoryPreferenceStore prefs;
  engine::ComponentRegistry registry;
  platform::FakeAdMediation ads;
};

class AgeScreenStartupTest : protected Services, public testsupport::RenderTest {
 protected:
  AgeScreenStartupTest() : loader_(Eng(), registry) {
    engine::ui::RegisterUiComponents(registry);
    Velmora::Quillon::RegisterQuillonComponents(registry);
    game::CustomStart::Describe(registry);
    Eng().AddSubsystem(&loader_);
    Eng().SetPreferences(&prefs);
    platform::PlatformKits::SetAds(&ads);
    engine::ui::UiSystem::Of(Eng());
  }
  ~AgeScreenStartupTest() override { Eng().RemoveSubsystem(&loader_); }

  // The ads controller first (it reads the stored age at its creation), then the screen.
  void Load() {
    Eng().CreateObject("Ads")->AddComponent<game::AdsController>();
    const std::string composed = (folder_.Path() / "composed.json").string();
    testsupport::WriteFile(composed, R"({"format": 1, "root": {"template": "ui/age-screen.json",
                                         "components": [{"type": "CustomStart"}]}})");
    auto made = loader_.Instantiate(composed);
    ASSERT_TRUE(made.Ok()) << made.Error().Message();
    screen_ = made.Value();
    list_ = screen_->GetComponentInChildren<SnapScrolling>();
    ASSERT_NE(list_, nullptr);
  }
  engine::ui::RectTransform* Content() const { return list_->Owner().GetComponent<engine::ui::RectTransform>(); }
  engine::ui::Button* Apply() { return Eng().FindObject("ApplyButton")->GetComponent<engine::ui::Button>(); }

  testsupport::TempFolder folder_;
  engine::TemplateLoader loader_;
  engine::Handle<engine::GameObject> screen_;
  SnapScrolling* list_ = nullptr;
};

TEST_F(AgeScreenStartupTest, AFirstRunPicksAnAgeAndTheStartUpBeginsAtTheTeardown) {
  Load();
  EXPECT_EQ(list_->EntryCount(), 100);
  Driver().RunFrames(2);
  EXPECT_FALSE(game::CustomStart::HasBegun());
  EXPECT_FALSE(Apply()->Interactable());
  EXPECT_TRUE(ads.Calls().empty());

  // Released between the entries of 18 and 19, nearer 18: the list eases onto 18.
  const float y18 = list_->PanelPositions()[82].y;
  list_->Scrolling(true);
  Content()->SetAnchoredPosition({0.0f, y18 - 50.0f});
  list_->Scrolling(false);
  Driver().RunFrames(90);
  EXPECT_NEAR(Content()->AnchoredPosition().y, y18, 0.5f);
  EXPECT_EQ(list_->GetCurrentElement()->Age(), 18);
  EXPECT_TRUE(Apply()->Interactable());
  EXPECT_TRUE(testsupport::MatchesGolden(*device_, "age_screen"));

  std::string error;
  ASSERT_TRUE(engine::ui::UiSystem::Of(Eng()).ClickNamed("ApplyButton", error)) << error;
  EXPECT_EQ(prefs.GetInt("user_age", -1), 18);
  // The ads service starts in the frame of the confirm, before the start-up begins.
  EXPECT_EQ(ads.Count("Init"), 1);
  EXPECT_EQ(ads.Count("SetSegment children 12"), 0);
  EXPECT_FALSE(game::CustomStart::HasBegun());
  Driver().RunFrame();
  EXPECT_FALSE(screen_.IsAlive());
  EXPECT_TRUE(game::CustomStart::HasBegun());
}

TEST_F(AgeScreenStartupTest, ALaterRunGoesInItsFirstFrameAndTheStartUpBeginsThen) {
  prefs.SetInt("user_age", 9);
  Load();
  EXPECT_EQ(ads.Count("SetSegment children 12"), 1);  // started at the controller's creation
  EXPECT_FALSE(game::CustomStart::HasBegun());
  Driver().RunFrame();
  EXPECT_FALSE(screen_.IsAlive());
  EXPECT_TRUE(game::CustomStart::HasBegun());
  EXPECT_EQ(prefs.GetInt("user_age"), 9);
}

TEST_F(AgeScreenStartupTest, WithoutAdSettingsTheScreenStillGoes) {
  ads.Settings().settings = std::nullopt;
  Load();
  Driver().RunFrame();
  list_->Scrolling(true);
  Content()->SetAnchoredPosition({0.0f, list_->PanelPositions()[60].y});
  list_->Scrolling(false);
  Driver().RunFrame();
  Apply()->Press();
  Driver().RunFrame();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the game goes on without ads")) << log_.Dump();
  EXPECT_FALSE(screen_.IsAlive());
  EXPECT_TRUE(game::CustomStart::HasBegun());
  EXPECT_EQ(prefs.GetInt("user_age"), 40);
}

// With the mouse, as in the window: press on the list, drag it down, let go.
TEST_F(AgeScreenStartupTest, AMouseDragPicksAnAge) {
  Load();
  Driver().RunFrame();
  auto& ui = engine::ui::UiSystem::Of(Eng());
  ui.PointerDown({270.0f, 420.0f});
  for (int step = 1; step <= 15; ++step) {
    ui.PointerMove({270.0f, 420.0f + 10.0f * step});
    Driver().RunFrame();
  }
  ui.PointerUp({270.0f, 570.0f});
  Driver().RunFrames(120);
  const int index = list_->SelectedIndex();
  EXPECT_GT(index, 0);
  EXPECT_NEAR(Content()->AnchoredPosition().y, list_->PanelPositions()[static_cast<std::size_t>(index)].y, 0.5f);
  EXPECT_TRUE(Apply()->Interactable());
}

}  // namespace
