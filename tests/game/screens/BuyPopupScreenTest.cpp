/*
 * Builds a popup with four description entries and checks which of them show for a chosen booster,
 * and how its buttons are wired. Configure records the choice and the next Open applies it to the
 * entries, so a choice made while the popup shows changes nothing yet. Close works by pressing the
 * return button, so it needs an earlier Open to have attached that button's listener.
 */
#include "game/screens/BuyPopupScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

class BuyPopupScreenTest : public testsupport::EngineTest {
 protected:
  BuyPopupScreenTest() {
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    popup_ = testsupport::MakePanel<BuyPopupScreen>(Eng(), canvas, "BuyPopup", UIState::BuyPopup);
    GameObject* o = &popup_->Owner();
    popup_->_return = testsupport::MakeButton(Eng(), o, "BoosterReturn", 540, 200);
    popup_->_buy = testsupport::MakeButton(Eng(), o, "BoosterBuy", 340, 500);
    popup_->_showReward = testsupport::MakeButton(Eng(), o, "BoosterReward", 740, 500);
    // Two Destroy entries, one Upgrade, and a Reroll entry whose picture is missing.
    const Booster types[] = {Booster::Destroy, Booster::Upgrade, Booster::Destroy, Booster::Reroll};
    for (std::size_t i = 0; i < std::size(types); ++i) {
      BoostersDescription entry;
      entry.Type = types[i];
      // Reroll's Image stays null, which lets the tests cover an entry that has only its text.
      if (types[i] != Booster::Reroll) entry.Image = testsupport::MakeRect(Eng(), o, "Image" + std::to_string(i), 540, 1200, 200, 200);
      entry.Description = testsupport::MakeRect(Eng(), o, "Text" + std::to_string(i), 540, 900, 600, 200);
      popup_->_boostersDescriptions.push_back(entry);
    }
  }
  // Which parts show, entry by entry: {image, description}; a missing image reads as hidden.
  std::vector<std::vector<bool>> Shown() const {
    std::vector<std::vector<bool>> shown;
    // The null check has to come before ActiveSelf, since the Reroll entry has no image to ask.
    // Descriptions are set for all four entries and need no such check.
    for (const BoostersDescription& e : popup_->_boostersDescriptions)
      shown.push_back({e.Image && e.Image->ActiveSelf(), e.Description->ActiveSelf()});
    return shown;
  }
  void Open() {
    popup_->Open();
    Driver().RunFrames(kFadeFrames + 1);
  }
  void Close() {
    popup_->_return->Press();
    Driver().RunFrames(kFadeFrames + 1);
  }

  BuyPopupScreen* popup_ = nullptr;
};

TEST_F(BuyPopupScreenTest, EachOpeningShowsEveryEntryOfTheChosenBoosterAndHidesTheRest) {
  using Shows = std::vector<std::vector<bool>>;
  struct Case {
    Booster booster;
    Shows shown;
  };
  const Case cases[] = {
      {Booster::Destroy, {{true, true}, {false, false}, {true, true}, {false, false}}},
      {Booster::Upgrade, {{false, false}, {true, true}, {false, false}, {false, false}}},
      {Booster::Reroll, {{false, false}, {false, false}, {false, false}, {false, true}}},
      // No entry of the chosen booster: every description hides.
      {static_cast<Booster>(7), {{false, false}, {false, false}, {false, false}, {false, false}}},
  };
  // One popup serves all the cases, so each opening must also undo the previous one: after Destroy
  // has shown entries 0 and 2, Upgrade has to hide both and show entry 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(BoosterName(c.booster));
    // Clearing here makes the error expected below come from this opening and not from an earlier
    // case.
    log_.Clear();
    popup_->Configure(c.booster);
    Open();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(popup_->IsOpen);
    // The Reroll entry's missing picture is reported at each opening, and its text still follows.
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "BoostersDescription of Reroll: Image is not set")) << log_.Dump();
    Close();
    EXPECT_FALSE(popup_->Owner().ActiveSelf());
  }
}

TEST_F(BuyPopupScreenTest, AChoiceMadeWhileShownWaitsForTheNextOpening) {
  // Nothing was configured before this opening, so it uses the default choice. That is Destroy, as
  // entry 0 shows and entry 1 does not.
  Open();
  popup_->Configure(Booster::Upgrade);
  // These frames give a refresh made outside an opening the chance to appear and fail the checks.
  Driver().RunFrames(2);
  EXPECT_TRUE(popup_->_boostersDescriptions[0].Description->ActiveSelf());
  EXPECT_FALSE(popup_->_boostersDescriptions[1].Description->ActiveSelf());
  Close();
  Open();
  EXPECT_FALSE(popup_->_boostersDescriptions[0].Description->ActiveSelf());
  EXPECT_TRUE(popup_->_boostersDescriptions[1].Description->ActiveSelf());
}

TEST_F(BuyPopupScreenTest, BuyAndRewardDoNothingAndReturnClosesAndUnwires) {
  Open();
  popup_->_buy->Press();
  popup_->_showReward->Press();
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_TRUE(popup_->IsOpen);
  EXPECT_EQ(popup_->_buy->OnClick().ListenerCount(), 0u);
  // The reward button does have a listener, yet pressing it leaves the popup open; the buy button
  // has none at all.
  EXPECT_EQ(popup_->_showReward->OnClick().ListenerCount(), 1u);
  popup_->Open();  // again while shown: still wired once
  EXPECT_EQ(popup_->_return->OnClick().ListenerCount(), 1u);
  Close();
  EXPECT_FALSE(popup_->IsOpen);
  // Closing must remove what opening added. Otherwise the next opening would stack a second
  // listener on the same button.
  EXPECT_EQ(popup_->_return->OnClick().ListenerCount(), 0u);
  EXPECT_EQ(popup_->_showReward->OnClick().ListenerCount(), 0u);
}

}  // namespace
