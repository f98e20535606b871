// The full-set cards: what each shows for the saved record, buying with coins and by video,
// putting a set on and taking it off through the kits controller, and the refresh they share.
#include "game/custom/CustomBuyBtn.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ShopTestSupport.h"

namespace {

using game::AdvertisementStatus;
using game::CustomType;
using shoptest::kCoin;

bool Owns(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Adds to the shop fixture a way to compare a card's four buttons at once and a test of full
// ownership. The record belongs to the fixture and lasts for a whole test, so table-driven tests
// set the fields they rely on again for each case.
class CustomBuyBtnTest : public shoptest::ShopFixture {
 protected:
  // The defaulted == compares all four flags. They are filled by position, so ShownOf and the
  // expected values must keep the order buy, reward, equip, take off.
  struct Buttons {
    bool buy, reward, equip, takeOff;
    bool operator==(const Buttons&) const = default;
  };
  static Buttons ShownOf(const game::CustomBuyBtn& card) {
    return {Shown(card._buy), Shown(card._reward), Shown(card._equip), Shown(card._unEquip)};
  }
  // Every slot owns the key, and the record owns the full set.
  bool OwnsEverywhere(const std::string& key) {
    // The owned lists are optional, and a list that was never set counts as owning nothing. The
    // check for presence comes first, so an absent list is not dereferenced.
    if (!Record().BuyedCustomizationUI || !Owns(*Record().BuyedCustomizationUI, key)) return false;
    if (!Record().BuyedCustomPartial) return false;
    for (CustomType slot : shoptest::AllSlots()) {
      const auto& owned = *Record().BuyedCustomPartial;
      const auto it = std::find_if(owned.begin(), owned.end(), [slot](const game::PartialCustomData& e) { return e.CustomType == slot; });
      // A slot without an entry fails just like a slot whose entry lacks the key.
      if (it == owned.end() || !Owns(it->CustomKeys, key)) return false;
    }
    return true;
  }
};

// One row of the table: the record's state and what the card must then show. A null label means
// that the card is not sold for coins and keeps the label it was authored with.
struct StateCase {
  const char* name;
  const char* key;
  bool soldForCoins;
  bool owned;
  const char* selected;  // CurrentCustomizationUI
  int completedLevels;   // the coin-reward base: 20 + 5 per 9
  const char* label;
  bool buy, reward, equip, takeOff;
};

TEST_F(CustomBuyBtnTest, EachRecordShowsItsButtonsAndPrice) {
  // The video is worth four times the coin reward. With no levels completed that is 4 x 20 = 80,
  // which covers Night at exactly 80 but not Candy at 180; after nine levels it is 4 x 25 = 100.
  // An equal price therefore counts as covered.
  const StateCase cases[] = {
      {"not owned, the video covers the price (80 of 4 x 20)", "Night", true, false, "Base", 0, "80 ", true, true, false, false},
      {"not owned, dearer than the video covers", "Candy", true, false, "Base", 0, "180 ", true, false, false, false},
      {"not owned, nine completed levels raise what the video covers", "Night", true, false, "Base", 9, "80 ", true, true, false, false},
      {"no price: costs 0, and the video covers it", "Winter", true, false, "Base", 0, "0 ", true, true, false, false},
      {"owned and not selected", "Candy", true, true, "Base", 0, "180 ", false, false, true, false},
      {"owned and selected", "Candy", true, true, "Candy", 0, "180 ", false, false, false, true},
      {"selected but not owned (a Base card on a fresh record)", "Base", true, false, "Base", 0, "0 ", true, true, false, false},
      {"not sold for coins, not owned: nothing to press", "Candy", false, false, "Base", 0, nullptr, false, false, false, false},
      {"not sold for coins, owned by the record", "Candy", false, true, "Candy", 0, nullptr, false, false, false, true},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is filled in before the card is booted, because the card takes its buttons and
    // price from it.
    Record().BuyedCustomizationUI = c.owned ? std::vector<std::string>{c.key} : std::vector<std::string>{};
    Record().CurrentCustomizationUI = c.selected;
    CompleteLevels(c.completedLevels);
    game::CustomBuyBtn* card = BootedCard(c.key, c.soldForCoins);
    EXPECT_EQ(card->_price->Text(), c.label != nullptr ? std::string(c.label) + kCoin : shoptest::kAuthoredLabel);
    EXPECT_EQ(ShownOf(*card), (Buttons{c.buy, c.reward, c.equip, c.takeOff}));
    // The card must be gone before the next case changes the record, and the destruction needs a
    // frame to take effect.
    Eng().Destroy(&card->Owner());
    Driver().RunFrame();
  }
}

TEST_F(CustomBuyBtnTest, BeforeItsBootACardShowsThePriceZeroAndHasNoHandlers) {
  game::CustomBuyBtn* card = MakeCard("Candy");
  card->Owner().SetActive(false);
  card->Owner().SetActive(true);  // enabled: refreshed with the price it has
  EXPECT_EQ(card->_price->Text(), std::string("0 ") + kCoin);
  // The handlers are attached by the boot, so a card that was only enabled has none and a press
  // reaches nothing.
  EXPECT_EQ(card->_buy->OnClick().ListenerCount(), 0u);
  const int balance = Record().CurrentMoney = 500;
  card->_buy->Press();
  EXPECT_EQ(Record().CurrentMoney, balance);
}

TEST_F(CustomBuyBtnTest, ACardEnabledBeforeTheRecordHasLoadedHidesItsButtonsAndKeepsItsLabel) {
  // Emptying the static instance leaves the card with no save controller to ask, as when it is
  // enabled too early.
  game::SaveController::instance = {};
  game::CustomBuyBtn* card = MakeCard("Candy");
  card->Owner().SetActive(false);
  card->Owner().SetActive(true);
  EXPECT_EQ(ShownOf(*card), (Buttons{false, false, false, false}));
  EXPECT_EQ(card->_price->Text(), shoptest::kAuthoredLabel);
}

struct CoinCase {
  const char* name;
  const char* key;
  int balance;
  bool bought;
  int balanceAfter;
};

// With a price of 180, a balance of 200 leaves 20 and 180 leaves 0, while 179 is refused and stays
// untouched. A set without a price costs 0, yet it goes through the same purchase and the same two
// saves.
TEST_F(CustomBuyBtnTest, BuyingWithCoinsTakesThePriceRecordsTheSetEverywhereAndSavesTwice) {
  const CoinCase cases[] = {
      {"more than the price", "Candy", 200, true, 20},
      {"exactly the price", "Candy", 180, true, 0},
      {"less than the price", "Candy", 179, false, 179},
      {"no price entry: 0 coins", "Winter", 5, true, 5},
  };
  for (const CoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    Record().CurrentMoney = c.balance;
    // The slots keep the keys that earlier cases added. Emptying the full-set list is enough to
    // make OwnsEverywhere false again, which the refused case depends on.
    Record().BuyedCustomizationUI = std::vector<std::string>{};
    game::CustomBuyBtn* card = BootedCard(c.key);
    game::CustomBuyBtn* other = BootedCard("Night");
    other->_equip->Owner().SetActive(true);  // stale: the shared refresh puts it right
    // Only the difference counts, as the number includes saves made before the press.
    const int saves = Saves();
    card->_buy->Press();
    EXPECT_EQ(Record().CurrentMoney, c.balanceAfter);
    EXPECT_EQ(OwnsEverywhere(c.key), c.bought);
    EXPECT_EQ(Saves() - saves, c.bought ? 2 : 0);  // the wallet's, then the card's
    EXPECT_EQ(Shown(card->_equip), c.bought);      // bought, not put on
    EXPECT_EQ(Record().CurrentCustomizationUI, "Base");
    EXPECT_FALSE(Shown(other->_equip));
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "")) << log_.Dump();
    for (auto* o : {&card->Owner(), &other->Owner()}) Eng().Destroy(o);
    Driver().RunFrame();
  }
}

TEST_F(CustomBuyBtnTest, APaidPurchaseIsRecordedOnARecordWithoutOwnedLists) {
  Record().CurrentMoney = 200;
  Record().BuyedCustomizationUI.reset();  // read as empty
  Record().BuyedCustomPartial = std::vector<game::PartialCustomData>{game::PartialCustomData(CustomType::Line)};
  Record().BuyedCustomPartial->front().CustomKeys.clear();  // a slot that owns nothing
  game::CustomBuyBtn* card = BootedCard("Candy");
  EXPECT_TRUE(Shown(card->_buy));
  card->_buy->Press();
  EXPECT_EQ(Record().CurrentMoney, 20);
  EXPECT_TRUE(OwnsEverywhere("Candy"));
  // The record had one entry, for Line, and the other eleven were added by the purchase.
  ASSERT_EQ(Record().BuyedCustomPartial->size(), 12u);  // every missing slot got an entry
  EXPECT_EQ(Record().BuyedCustomPartial->front().CustomKeys, std::vector<std::string>{"Candy"});
  // An added entry starts out owning Base, so the new key comes second. The emptied entry above
  // gets the new key alone.
  EXPECT_EQ((*Record().BuyedCustomPartial)[1].CustomKeys, (std::vector<std::string>{"Base", "Candy"}));
  // Looks into the stored text, to show that the purchase was written out and not just held in
  // memory.
  EXPECT_NE(prefs.GetString(game::SaveController::kSaveKey).find("\"BuyedCustomizationUI\":[\"Candy\"]"), std::string::npos);
}

struct RewardCase {
  const char* name;
  AdvertisementStatus answer;
  bool bought;
};

TEST_F(CustomBuyBtnTest, AVideoUnlocksTheSetOnlyWhenItCompletes) {
  const RewardCase cases[] = {
      {"completed", AdvertisementStatus::Completed, true},
      {"no video", AdvertisementStatus::NotLoaded, false},
      {"failed", AdvertisementStatus::Failed, false},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Record().BuyedCustomizationUI = std::vector<std::string>{};
    Record().CurrentMoney = 7;
    // Both are cleared for each case, since the checks below read the first request and search the
    // whole log.
    rewards_.clear();
    log_.Clear();
    game::CustomBuyBtn* card = BootedCard("Night");
    const int saves = Saves();
    card->_reward->Press();
    ASSERT_EQ(rewards_.size(), 1u);
    EXPECT_EQ(rewards_[0].tag, "Buy");
    EXPECT_FALSE(OwnsEverywhere("Night"));  // nothing until the answer
    // The test plays the part of the ad service: it kept the callback from the press and now
    // answers it.
    rewards_[0].callback(c.answer);
    EXPECT_EQ(OwnsEverywhere("Night"), c.bought);
    // One save instead of the two of a coin purchase, because the wallet is not involved.
    EXPECT_EQ(Saves() - saves, c.bought ? 1 : 0);
    EXPECT_EQ(Record().CurrentMoney, 7);
    EXPECT_EQ(Shown(card->_equip), c.bought);
    // A failed video logs the same "NotLoaded" text as a missing one.
    EXPECT_EQ(log_.Contains(engine::LogLevel::Info, "NotLoaded"), !c.bought);
    Eng().Destroy(&card->Owner());
    Driver().RunFrame();
  }
}

TEST_F(CustomBuyBtnTest, ALateVideoAnswerForASetBoughtMeanwhileAddsNothingTwice) {
  Record().CurrentMoney = 100;
  game::CustomBuyBtn* card = BootedCard("Night");
  card->_reward->Press();
  card->_buy->Press();  // bought with coins while the video plays
  ASSERT_TRUE(OwnsEverywhere("Night"));
  // A copy of the whole record, taken after the coin purchase, so that anything the late answer
  // adds shows as a difference.
  const game::SaveData before = Record();
  rewards_.at(0).callback(AdvertisementStatus::Completed);
  EXPECT_EQ(Record().BuyedCustomizationUI, before.BuyedCustomizationUI);
  EXPECT_EQ(Record().BuyedCustomPartial, before.BuyedCustomPartial);
  EXPECT_EQ(std::count(Record().BuyedCustomizationUI->begin(), Record().BuyedCustomizationUI->end(), "Night"), 1);
}

TEST_F(CustomBuyBtnTest, AStaleCardOfAnOwnedSetOnlyRefreshes) {
  Record().CurrentMoney = 500;
  game::CustomBuyBtn* card = BootedCard("Candy");
  Record().BuyedCustomizationUI = std::vector<std::string>{"Candy"};  // bought elsewhere
  for (auto* button : {&card->_buy, &card->_reward}) {
    // Both buttons are shown again on each pass, because the refresh after the first press hides
    // them.
    card->_buy->Owner().SetActive(true);
    card->_reward->Owner().SetActive(true);
    (*button)->Press();
    EXPECT_EQ(Record().CurrentMoney, 500);
    EXPECT_TRUE(rewards_.empty());
    EXPECT_TRUE(Shown(card->_equip));
    EXPECT_FALSE(Shown(card->_buy));
  }
}

TEST_F(CustomBuyBtnTest, PuttingASetOnAndTakingItOffGoesThroughTheKitsController) {
  Record().BuyedCustomizationUI = std::vector<std::string>{"Candy", "Night"};
  game::CustomBuyBtn* candy = BootedCard("Candy");
  game::CustomBuyBtn* night = BootedCard("Night");
  int saves = Saves();
  candy->_equip->Press();
  EXPECT_EQ(Record().CurrentCustomizationUI, "Candy");
  // A slot's picture is named by set and slot, as in "Candy/Bomb.svg", so each slot can be checked
  // by its path.
  for (CustomType slot : shoptest::AllSlots()) EXPECT_EQ(Worn(slot), "Candy/" + std::string(game::CustomTypeName(slot)) + ".svg");
  EXPECT_EQ(Saves() - saves, 1);
  EXPECT_EQ(ShownOf(*candy), (Buttons{false, false, false, true}));
  EXPECT_EQ(ShownOf(*night), (Buttons{false, false, true, false}));

  night->_equip->Press();  // another set: the first card refreshes to equip
  EXPECT_EQ(ShownOf(*candy), (Buttons{false, false, true, false}));
  EXPECT_EQ(Worn(CustomType::Bomb), "Night/Bomb.svg");

  // A row dressed some slots since; taking the set off still puts Base on every one.
  kits_->SetPartialCustom("Candy", {CustomType::BG, CustomType::Ground});
  // Counted afresh here, so that the steps since the first count do not enter into it. All slots
  // change together and still cost a single save.
  saves = Saves();
  night->_unEquip->Press();
  EXPECT_EQ(Record().CurrentCustomizationUI, "Base");
  for (CustomType slot : shoptest::AllSlots()) EXPECT_EQ(Worn(slot), "Base/" + std::string(game::CustomTypeName(slot)) + ".svg");
  EXPECT_EQ(Saves() - saves, 1);
  // Taking the set off does not give up its ownership, so the card offers to put it on again.
  EXPECT_EQ(ShownOf(*night), (Buttons{false, false, true, false}));
}

}  // namespace
