// The shop screen: its coin label follows the wallet while the shop is open, its tabs switch the
// scroll areas and animate their buttons' looks, and its return button asks for the game.
#include "game/screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/boot/StartupFixture.h"
#include "game/screens/UIStateMachine.h"
#include "game/wallet/CoinsController.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

// The label reads as the amount, one space and this tag, for example "120 " followed by the
// sprite; without a wallet the amount is empty and the space remains.
constexpr const char* kCoin = "<sprite name=\"Lap\">";
constexpr int kLookFrames = 16;  // 0.3 s of 20 ms frames, from the frame after the switch

// The tests work on a shop built by hand whose tabs and areas are linked by category. The wallet
// is not part of it: a test that needs one calls BootWallet first.
class ShopScreenTest : public startuptest::StartupFixture {
 protected:
  ShopScreenTest() {
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    shop_ = testsupport::MakePanel<ShopScreen>(Eng(), canvas, "Shop", UIState::Shop);
    GameObject* o = &shop_->Owner();
    shop_->_return = testsupport::MakeButton(Eng(), o, "ShopReturn", 100, 1800);
    shop_->_coins = testsupport::MakeRect(Eng(), o, "Coins", 900, 1800, 300, 100)->AddComponent<ui::TextLabel>();
    // A text the shop is not expected to show, so a label that was never written cannot pass for a
    // correct one.
    shop_->_coins->SetText("(coins)");
    sets_ = AddTab(ShopCategory::Shop, "SetsTab", 300);
    parts_ = AddTab(ShopCategory::Custom, "PartsTab", 780);
    // The first and third area share a category, so selecting the sets shows both. The order here
    // is also the order AreasShown reports: {true, false, true} means sets area and footer
    // visible, parts area hidden.
    for (auto [category, name] : {std::pair{ShopCategory::Shop, "SetsArea"}, std::pair{ShopCategory::Custom, "PartsArea"},
                                  std::pair{ShopCategory::Shop, "SetsFooter"}}) {
      auto* area = testsupport::MakeRect(Eng(), o, name, 540, 800, 1000, 1200)->AddComponent<ui::ScrollRect>();
      shop_->_scrolls.push_back({category, area});
    }
  }

  // A tab button with its two shines, in the selected look unless told otherwise.
  CategoryButton* AddTab(ShopCategory category, const std::string& name, float x) {
    ui::Button* button = testsupport::MakeButton(Eng(), &shop_->Owner(), name, x, 1600, 400, 120);
    auto* tab = button->Owner().AddComponent<CategoryButton>();
    tab->_category = category;
    tab->_shineOn = testsupport::AddImage(testsupport::MakeRect(Eng(), &button->Owner(), name + "On", 200, 60, 400, 120));
    tab->_shineOff = testsupport::AddImage(testsupport::MakeRect(Eng(), &button->Owner(), name + "Off", 200, 60, 400, 120));
    tab->_screen = shop_;
    // Both tabs start out selected; a test that cares about the starting look sets it again before
    // it opens the shop.
    SetLook(*tab, true);
    shop_->_btns.emplace_back(tab);
    return tab;
  }
  // Sets the flag and the look together and without a tween, so that a case starts from a settled
  // button. The unselected size is 0.87 of the full one.
  static void SetLook(CategoryButton& tab, bool selected) {
    tab._selected = selected;
    tab._shineOn->SetAlpha(selected ? 1.0f : 0.0f);
    tab._shineOff->SetAlpha(selected ? 0.0f : 1.0f);
    tab.Owner().GetTransform().SetLocalScale({selected ? 1.0f : 0.87f, selected ? 1.0f : 0.87f, 1.0f});
  }
  // A settled button matches one of two complete looks; anything else fails the expectation, so
  // call this only after the tweens have had time to end. The 0.87 scale is compared with a small
  // tolerance, the end values 0 and 1 exactly.
  static bool LooksSelected(CategoryButton& tab) {
    const float scale = tab.Owner().GetTransform().LocalScale().x;
    const bool on = tab._shineOn->Alpha() == 1.0f && tab._shineOff->Alpha() == 0.0f && scale == 1.0f;
    const bool off = tab._shineOn->Alpha() == 0.0f && tab._shineOff->Alpha() == 1.0f && std::abs(scale - 0.87f) < 1e-6f;
    EXPECT_TRUE(on || off) << tab.Owner().Name() << " is between looks";
    return on;
  }
  std::vector<bool> AreasShown() const {
    std::vector<bool> shown;
    for (const ScrollObj& s : shop_->_scrolls) shown.push_back(s.ScrollRect->Owner().ActiveSelf());
    return shown;
  }
  void Open() {
    shop_->Open();
    Driver().RunFrames(kFadeFrames + 1);
  }
  void Close() {
    shop_->Close();
    Driver().RunFrames(kFadeFrames + 1);
  }
  // The balance goes into the record after the load, which could otherwise replace it, and before
  // the wallet boots.
  void BootWallet(int balance) {
    LoadSave();
    saveController_->SaveData.CurrentMoney = balance;
    Eng().CreateObject("Wallet")->AddComponent<CoinsController>()->Boot().Forget();
    Driver().RunFrame();
  }
  std::string Label() const { return shop_->_coins->Text(); }

  ShopScreen* shop_ = nullptr;
  CategoryButton* sets_ = nullptr;
  CategoryButton* parts_ = nullptr;
};

// The amounts follow the record: 120 plus 30 is 150, less 50 is 100, and then 7 is written
// directly.
TEST_F(ShopScreenTest, TheCoinLabelFollowsTheWalletWhileOpenAndNotAfterItCloses) {
  BootWallet(120);
  Open();
  EXPECT_EQ(Label(), std::string("120 ") + kCoin);
  CoinsController::OnAddMoney.Raise(30);
  EXPECT_EQ(Label(), std::string("150 ") + kCoin);
  // value_or(false) turns an unanswered purchase request into a failure of the test.
  EXPECT_TRUE(CoinsController::OnTryBuy.Invoke(50).value_or(false));
  EXPECT_EQ(Label(), std::string("100 ") + kCoin);
  saveController_->SaveData.CurrentMoney = 7;  // changed behind the wallet's back
  ShopScreen::OnUpdateCoins.Raise();
  EXPECT_EQ(Label(), std::string("7 ") + kCoin);

  shop_->Open();  // asked again while open: still one listener, which one closing removes
  Driver().RunFrame();
  Close();
  // The wallet still takes the 5 coins while the shop is closed; only the label stays at 7. The
  // next opening therefore shows 7 + 5 = 12.
  CoinsController::OnAddMoney.Raise(5);
  ShopScreen::OnUpdateCoins.Raise();
  EXPECT_EQ(Label(), std::string("7 ") + kCoin);
  Open();
  EXPECT_EQ(Label(), std::string("12 ") + kCoin);
}

TEST_F(ShopScreenTest, BeforeTheWalletHasBootedTheLabelShowsTheCoinAlone) {
  Open();
  EXPECT_EQ(Label(), std::string(" ") + kCoin);
}

TEST_F(ShopScreenTest, ReturnAsksForTheGameAndClosingUnwiresIt) {
  std::vector<std::pair<UIState, bool>> requests;
  UIStateMachine::OnOpenPanel.Add(engine::BindCallable<void(UIState, bool)>(
      this, 1, [&requests](UIState state, bool additional) { requests.emplace_back(state, additional); }));
  Open();
  shop_->_return->Press();
  EXPECT_EQ(requests, (std::vector<std::pair<UIState, bool>>{{UIState::Game, false}}));
  Close();
  EXPECT_EQ(shop_->_return->OnClick().ListenerCount(), 0u);
  Open();
  Open();  // asked again while open: wired once
  shop_->_return->Press();
  // One request for each of the two presses; a button wired twice by the repeated opening would
  // have made it three.
  EXPECT_EQ(requests.size(), 2u);
}

// The authored looks are applied before the opening, then the clicks are played in order, and the
// remaining fields describe the settled result. In "Px" the parts tab is chosen, but the close and
// reopen put the sets tab back.
struct TabCase {
  const char* name;
  bool setsAuthoredSelected, partsAuthoredSelected;
  const char* clicks;  // after the opening: 'S' the sets tab, 'P' the parts tab, 'x' close and open again
  bool setsSelected, partsSelected;
  std::vector<bool> shown;  // sets area, parts area, sets footer
};

TEST_F(ShopScreenTest, TabsSwitchTheScrollAreasAndTheButtonsLooks) {
  const TabCase cases[] = {
      {"an opening starts on the sets", true, false, "", true, false, {true, false, true}},
      {"the parts tab", true, false, "P", false, true, {false, true, false}},
      {"left on the parts, the next opening is on the sets", true, false, "Px", true, false, {true, false, true}},
      {"back to the sets", true, false, "PS", true, false, {true, false, true}},
      {"both authored selected: the parts tab loses its look", true, true, "", true, false, {true, false, true}},
      {"authored on the parts, as a closing there leaves them", false, true, "", true, false, {true, false, true}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetLook(*sets_, c.setsAuthoredSelected);
    SetLook(*parts_, c.partsAuthoredSelected);
    Open();
    for (const char* click = c.clicks; *click != '\0'; ++click) {
      if (*click == 'x') {
        Close();
        Open();
      } else {
        (*click == 'S' ? sets_ : parts_)->_btn->Press();
      }
      Driver().RunFrames(kLookFrames);
    }
    // A case without clicks never enters the loop above, so this wait lets the looks changed by
    // its opening settle.
    Driver().RunFrames(kLookFrames);
    EXPECT_EQ(sets_->IsActive(), c.setsSelected);
    EXPECT_EQ(parts_->IsActive(), c.partsSelected);
    EXPECT_EQ(LooksSelected(*sets_), c.setsSelected);
    EXPECT_EQ(LooksSelected(*parts_), c.partsSelected);
    EXPECT_EQ(AreasShown(), c.shown);
    // Closing lets the next case begin with a real opening, which is what resets the selection to
    // the sets.
    Close();
  }
}

// An area is hidden by hand first, so its return proves that the click applied the areas again.
// The unchanged number of running tweens proves that the button's look was left alone.
TEST_F(ShopScreenTest, ClickingTheSelectedTabChangesNoLookButShowsItsAreasAgain) {
  Open();
  // Any look change started by the opening should be over before the tweens are counted, or one
  // ending could hide one starting.
  Driver().RunFrames(kLookFrames);
  shop_->_scrolls[0].ScrollRect->Owner().SetActive(false);
  const std::size_t tweens = tween::TweenSystem::Of(Eng()).RunningCount();
  sets_->_btn->Press();
  EXPECT_EQ(tween::TweenSystem::Of(Eng()).RunningCount(), tweens);
  EXPECT_EQ(AreasShown(), (std::vector<bool>{true, false, true}));
}

// Halfway means 8 of the 16 frames: the sets tab is then shrinking from 1 towards 0.87 and the
// parts tab's shine is rising from 0. The other 8 frames bring both to their final looks.
TEST_F(ShopScreenTest, ALookChangesOverAThirdOfASecond) {
  Open();
  parts_->_btn->Press();
  Driver().RunFrames(kLookFrames / 2);
  const float scale = sets_->Owner().GetTransform().LocalScale().x;
  EXPECT_GT(scale, 0.87f);
  EXPECT_LT(scale, 1.0f);
  EXPECT_GT(parts_->_shineOn->Alpha(), 0.0f);
  EXPECT_LT(parts_->_shineOn->Alpha(), 1.0f);
  Driver().RunFrames(kLookFrames / 2);
  EXPECT_FALSE(LooksSelected(*sets_));
  EXPECT_TRUE(LooksSelected(*parts_));
}

}  // namespace
