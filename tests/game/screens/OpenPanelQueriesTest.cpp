/*
 * Checks when the shop and settings panels report themselves open to code that must decide whether
 * a tap counts. TapCounts asks both static queries the way a level object does, and the tests call
 * it at chosen frames of each panel's fades. The queries gain a listener only when their panel
 * first opens, so asking before that has to work too.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopScreen.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

// What a level object asks before it answers a tap: shop first, then settings, each only when
// it has a listener.
bool TapCounts() {
  // Invoke yields an optional; no answer is read as "not open", so the tap counts.
  if (ShopScreen::OnShopOpened.HasListener() && ShopScreen::OnShopOpened.Invoke().value_or(false)) return false;
  if (SettingsPanel::OnSettingsOpened.HasListener() && SettingsPanel::OnSettingsOpened.Invoke().value_or(false))
    return false;
  return true;
}

class OpenPanelQueriesTest : public testsupport::EngineTest {
 protected:
  GameObject* canvas_ = testsupport::MakeCanvas(Eng());
  ShopScreen* shop_ = testsupport::MakePanel<ShopScreen>(Eng(), canvas_, "Shop", UIState::Shop);
  SettingsPanel* settings_ = testsupport::MakePanel<SettingsPanel>(Eng(), canvas_, "Settings", UIState::Setting);
};

TEST_F(OpenPanelQueriesTest, NeitherPanelEverOpenedMeansEveryTapCounts) {
  Driver().RunFrames(3);
  EXPECT_FALSE(ShopScreen::OnShopOpened.HasListener());
  EXPECT_FALSE(SettingsPanel::OnSettingsOpened.HasListener());
  EXPECT_TRUE(TapCounts());
}

TEST_F(OpenPanelQueriesTest, TapsCountDuringTheFadeInAndNotDuringTheFadeOut) {
  struct Moment {
    const char* when;
    int frames;  // run before asking
    bool counts;
  };
  // Frames add up across the rows: 2, then 22 more makes 24, still fading; 1 more makes 25, the
  // frame the fade completes and the answer flips. The closing rows use the same sums.
  const Moment opening[] = {{"first frames of the fade-in", 2, true},
                            {"end of the fade-in", kFadeFrames - 3, true},
                            {"open", 1, false}};
  const Moment closing[] = {{"fade-out", 2, false}, {"last frame of the fade-out", kFadeFrames - 3, false},
                            {"closed", 1, true}};
  // The shop's listener stays after its pass, so during the settings pass it must answer false for
  // a tap to count.
  for (BasePanel* panel : {static_cast<BasePanel*>(shop_), static_cast<BasePanel*>(settings_)}) {
    SCOPED_TRACE(panel->Owner().Name());
    panel->Open();
    for (const Moment& m : opening) {
      Driver().RunFrames(m.frames);
      EXPECT_EQ(TapCounts(), m.counts) << m.when;
    }
    panel->Close();
    for (const Moment& m : closing) {
      Driver().RunFrames(m.frames);
      EXPECT_EQ(TapCounts(), m.counts) << m.when;
    }
  }
  // Subscribed once, at the first opening, and never removed.
  EXPECT_EQ(ShopScreen::OnShopOpened.Count(), 1u);
  EXPECT_EQ(SettingsPanel::OnSettingsOpened.Count(), 1u);
}

}  // namespace
