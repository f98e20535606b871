// The category rows: the carousel and its steps, what a row shows for the card in view, buying with
// coins and by video, the full-set grant, and wearing a card on the row's slots only.
#include "game/custom/PartialCustomElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShopTestSupport.h"
#include "engine/tween/TweenSystem.h"

namespace {

using game::AdvertisementStatus;
using game::CustomType;
using game::PartialType;
using shoptest::kCoin;

constexpr int kStepFrames = 26;  // 0.5 s of 20 ms frames, and the frame the step ends in

// The three lists share no slot and together cover all twelve: seven, three and two. The full-set
// test needs the first ten and treats the two characters apart.
const std::vector<CustomType> kSlots0To6 = {CustomType::Bomb,      CustomType::BG,
                                            CustomType::Hingle,    CustomType::HinglePendulum,
                                            CustomType::HinglePendulumLine, CustomType::Clockwise,
                                            CustomType::Falling};
const std::vector<CustomType> kSlots7To9 = {CustomType::Ground, CustomType::Drow, CustomType::Line};
const std::vector<CustomType> kCharacterSlots = {CustomType::CharacterSimba, CustomType::CharacterMarmon};

// Helpers that read and change the record directly, beside those that press buttons. Mixing the
// two is how tests make a row stale.
class PartialCustomElementTest : public shoptest::ShopFixture {
 protected:
  // The four flags compare as one value, so an expectation fixes the hidden buttons as well as the
  // shown ones.
  struct Buttons {
    bool buy, reward, equip, takeOff;
    bool operator==(const Buttons&) const = default;
  };
  static Buttons ShownOf(const game::PartialCustomElement& row) {
    return {Shown(row._buyBtn), Shown(row._rewardBtn), Shown(row._equipBtn), Shown(row._unEquipBtn)};
  }
  // The list must be present in the record. The first entry of the slot decides, and a slot
  // without an entry owns nothing.
  bool SlotOwns(CustomType slot, const std::string& key) {
    for (const game::PartialCustomData& entry : *Record().BuyedCustomPartial)
      if (entry.CustomType == slot)
        return std::find(entry.CustomKeys.begin(), entry.CustomKeys.end(), key) != entry.CustomKeys.end();
    return false;
  }
  bool OwnsFullSet(const std::string& key) {
    const auto& sets = *Record().BuyedCustomizationUI;
    return std::find(sets.begin(), sets.end(), key) != sets.end();
  }
  // Adds the key without saving and without refreshing a row, so rows that already exist go stale.
  // Slots that have no entry in the list get nothing.
  void GiveSlots(const std::vector<CustomType>& slots, const std::string& key) {
    for (game::PartialCustomData& entry : *Record().BuyedCustomPartial)
      if (std::find(slots.begin(), slots.end(), entry.CustomType) != slots.end()) entry.CustomKeys.push_back(key);
  }
  static engine::Vec2 At(const game::PartialCustomElement& row, std::size_t card) {
    return row._uiData[card].Transform->AnchoredPosition();
  }
  // Plays a whole step and returns when the coming card is in place. Any letter but L steps right.
  void Step(game::PartialCustomElement& row, char direction) {
    (direction == 'L' ? row._left : row._right)->Press();
    Driver().RunFrames(kStepFrames);
  }
};

// steps is read letter by letter, so "RRR" is three complete steps, each ended before the next
// begins.
struct CarouselCase {
  const char* name;
  int cards;
  const char* steps;
  int inView;
  // Where each card stands afterwards; the unmoved ones keep their places (700 + 10 x index).
  std::vector<engine::Vec2> places;
};

TEST_F(PartialCustomElementTest, TheCarouselStepsBothWaysAndWraps) {
  // RRR with three cards: card 0 leaves to -350 and card 1 comes to 0, then card 1 leaves and card
  // 2 comes, then card 2 leaves and card 0 returns to 0. The end is 0, -350, -350. In LR, card 1
  // takes no part and stays at 710.
  const CarouselCase cases[] = {
      {"left from the first brings in the last", 3, "L", 2, {{350, 0}, {710, 0}, {0, 0}}},
      {"right from the first brings in the second", 3, "R", 1, {{-350, 0}, {0, 0}, {720, 0}}},
      {"right from the last wraps to the first", 3, "RRR", 0, {{0, 0}, {-350, 0}, {-350, 0}}},
      {"left then right comes back", 3, "LR", 0, {{0, 0}, {710, 0}, {-350, 0}}},
      {"one card steps left to itself", 1, "L", 0, {{0, 0}}},
      {"one card steps right to itself", 1, "RR", 0, {{0, 0}}},
  };
  const std::string keys[] = {"Candy", "Night", "Winter"};
  for (const CarouselCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::PartialCustomElement* row =
        BootedRow("Row", PartialType::Objects, kSlots0To6, std::vector<std::string>(keys, keys + c.cards));
    // Cards out of view get places of their own, 710 and 720, so a card that was moved by mistake
    // shows up. Card 0 is in view and keeps its place.
    for (int i = 1; i < c.cards; ++i) row->_uiData[static_cast<std::size_t>(i)].Transform->SetAnchoredPosition({700.0f + 10 * i, 0});
    for (const char* s = c.steps; *s != '\0'; ++s) Step(*row, *s);
    EXPECT_EQ(row->CurrentID, c.inView);
    ASSERT_TRUE(row->CurrentUiData);
    EXPECT_EQ(row->CurrentUiData->Key, keys[c.inView]);
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      EXPECT_FLOAT_EQ(At(*row, i).x, c.places[i].x) << "card " << i;
      EXPECT_FLOAT_EQ(At(*row, i).y, c.places[i].y) << "card " << i;
    }
    EXPECT_FALSE(row->IsMoveProcess);
    Eng().Destroy(&row->Owner());
    Driver().RunFrame();
  }
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "")) << log_.Dump();
}

TEST_F(PartialCustomElementTest, DuringAStepTheButtonsServeTheLeavingCardAndASecondClickIsIgnored) {
  game::PartialCustomElement* row = BootedRow("Row", PartialType::Objects, kSlots0To6, {"Candy", "Night", "Winter"});
  game::PartialCustomElement* other = BootedRow("Other", PartialType::Envir, kSlots7To9, {"Candy"});
  other->_buyBtn->Owner().SetActive(false);  // stale: the refresh at the step's end puts it right
  auto& tweens = engine::tween::TweenSystem::Of(Eng());
  // Other tweens may be running, so the checks count from here and not from zero.
  const std::size_t before = tweens.RunningCount();
  row->_right->Press();
  EXPECT_EQ(tweens.RunningCount(), before + 2);  // the leaving card and the coming one
  // Five frames are 0.1 s, well inside the step of 0.5 s.
  Driver().RunFrames(5);
  // Neither direction may start a second move while one runs: the count of tweens and CurrentID
  // both have to stay as they were.
  row->_right->Press();
  row->_left->Press();
  EXPECT_EQ(tweens.RunningCount(), before + 2);
  // CurrentID moves on when the step starts, but CurrentUiData only when it ends. In between the
  // index says 1 while the buttons and the price still belong to Candy.
  EXPECT_EQ(row->CurrentID, 1);
  EXPECT_EQ(row->CurrentUiData->Key, "Candy");
  EXPECT_EQ(row->_priceText->Text(), std::string("60") + kCoin);
  Driver().RunFrames(kStepFrames);
  EXPECT_EQ(row->CurrentID, 1);
  EXPECT_EQ(row->CurrentUiData->Key, "Night");
  EXPECT_EQ(row->_priceText->Text(), std::string("150") + kCoin);
  // The end of a step in one row refreshes the others too, which brings back the button hidden
  // above.
  EXPECT_TRUE(Shown(other->_buyBtn));
}

TEST_F(PartialCustomElementTest, ACarouselOfOneCardSlidesItInAloneFromTheSide) {
  game::PartialCustomElement* row = BootedRow("Row", PartialType::Objects, kSlots0To6, {"Candy"});
  auto& tweens = engine::tween::TweenSystem::Of(Eng());
  const std::size_t before = tweens.RunningCount();
  row->_left->Press();
  // One tween, not two: the leaving and the coming card are the same object, and two tweens would
  // pull it to different places.
  EXPECT_EQ(tweens.RunningCount(), before + 1);
  float last = At(*row, 0).x;
  EXPECT_FLOAT_EQ(last, -350.0f);  // placed on the left, where it comes in from
  for (int frame = 0; frame < kStepFrames; ++frame) {
    Driver().RunFrame();
    // The card may rest or move right but not turn back, from -350 up to 0.
    EXPECT_GE(At(*row, 0).x, last);
    last = At(*row, 0).x;
  }
  EXPECT_FLOAT_EQ(last, 0.0f);
  EXPECT_FALSE(row->IsMoveProcess);
}

TEST_F(PartialCustomElementTest, AnEmptyCarouselSellsNothingAndSaysSo) {
  game::PartialCustomElement* row = BootedRow("Empty", PartialType::Objects, kSlots0To6, {});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the carousel has no cards")) << log_.Dump();
  EXPECT_EQ(ShownOf(*row), (Buttons{false, false, false, false}));
  EXPECT_EQ(row->_priceText->Text(), shoptest::kAuthoredLabel);
  // With no card to bring in, a press must not start a move. IsMoveProcess left true would block
  // later clicks.
  row->_left->Press();
  row->_right->Press();
  Driver().RunFrames(kStepFrames);
  EXPECT_FALSE(row->IsMoveProcess);
  EXPECT_FALSE(row->CurrentUiData);
}

TEST_F(PartialCustomElementTest, ARowEnabledBeforeTheRecordHasLoadedHidesItsButtonsAndKeepsItsLabel) {
  // Cleared before the row is made, and MakeRow is used in place of BootedRow because the row is
  // meant to be without a loaded record.
  game::SaveController::instance = {};
  game::PartialCustomElement* row = MakeRow("Row", PartialType::Objects, kSlots0To6, {"Candy"});
  // Switching the object off and on runs the row's enable step once more, still without a record.
  row->Owner().SetActive(false);
  row->Owner().SetActive(true);
  EXPECT_EQ(ShownOf(*row), (Buttons{false, false, false, false}));
  EXPECT_EQ(row->_priceText->Text(), shoptest::kAuthoredLabel);
}

// label is the price without the coin sign, which the test appends. The last four flags are in the
// order of Buttons.
struct RowStateCase {
  const char* name;
  PartialType type;
  std::vector<CustomType> slots;
  const char* key;
  bool owned;  // every slot of the row owns the key
  bool worn;   // every slot of the row wears it
  int completedLevels;
  const char* label;
  bool buy, reward, equip, takeOff;
};

TEST_F(PartialCustomElementTest, EachCardInViewShowsItsButtonsAndPrice) {
  // With no levels completed the video covers 60 but not 150; after 90 levels it covers 150 too. A
  // missing price counts as 0, which is covered as well. With no slots, "every slot owns it" and
  // "every slot wears it" both hold, so the row offers just the take-off button.
  const RowStateCase cases[] = {
      {"not owned, the video covers the price", PartialType::Objects, kSlots0To6, "Candy", false, false, 0, "60", true, true, false, false},
      {"not owned, dearer than the video covers", PartialType::Objects, kSlots0To6, "Night", false, false, 0, "150", true, false, false, false},
      {"not owned, more levels raise what the video covers", PartialType::Objects, kSlots0To6, "Night", false, false, 90, "150", true, true, false, false},
      {"no price in the category: 0", PartialType::Envir, kSlots7To9, "Night", false, false, 0, "0", true, true, false, false},
      {"no such category: 0", PartialType::Line, kSlots7To9, "Candy", false, false, 0, "0", true, true, false, false},
      {"owned, not worn", PartialType::Objects, kSlots0To6, "Candy", true, false, 0, "60", false, false, true, false},
      {"owned and worn", PartialType::Objects, kSlots0To6, "Candy", true, true, 0, "60", false, false, false, true},
      {"no slots: owned and worn", PartialType::Objects, {}, "Candy", false, false, 0, "60", false, false, false, true},
  };
  for (const RowStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before wore. Dropping the owned list and booting again does the same
    // for what it owned.
    kits_->SetCurretnCustom("Base");
    Record().BuyedCustomPartial.reset();
    kits_->Boot().Forget();  // repairs the owned lists afresh
    // Ownership, worn slots and levels are set before the row is made, since the row shows the
    // state it finds when it boots.
    if (c.owned) GiveSlots(c.slots, c.key);
    if (c.worn) kits_->SetPartialCustom(c.key, c.slots);
    CompleteLevels(c.completedLevels);
    game::PartialCustomElement* row = BootedRow("Row", c.type, c.slots, {c.key});
    EXPECT_EQ(row->_priceText->Text(), std::string(c.label) + kCoin);
    EXPECT_EQ(ShownOf(*row), (Buttons{c.buy, c.reward, c.equip, c.takeOff}));
    Eng().Destroy(&row->Owner());
    Driver().RunFrame();
  }
}

TEST_F(PartialCustomElementTest, BuyingWithCoinsGrantsTheRowsSlotsAndSavesTwice) {
  // Enough for Candy at 60, which leaves 40, but not for Night at 150.
  Record().CurrentMoney = 100;
  game::PartialCustomElement* row = BootedRow("Row", PartialType::Objects, kSlots0To6, {"Night", "Candy"});
  game::PartialCustomElement* other = BootedRow("Other", PartialType::Envir, kSlots7To9, {"Candy"});
  const int saves = Saves();
  row->_buyBtn->Press();  // Night: 150, too dear
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "No money"));
  EXPECT_EQ(Record().CurrentMoney, 100);
  // A refused purchase must neither take coins nor save.
  EXPECT_EQ(Saves(), saves);

  Step(*row, 'R');
  // Shown by hand although the other row does not own its card. It is hidden again only if the
  // purchase refreshes that row as well.
  other->_equipBtn->Owner().SetActive(true);  // stale
  row->_buyBtn->Press();  // Candy: 60
  EXPECT_EQ(Record().CurrentMoney, 40);
  EXPECT_EQ(Saves() - saves, 2);  // the wallet's, then the row's
  // Goes through all twelve slots, so a key given to a slot outside the row fails the test just as
  // a missing one does.
  for (CustomType slot : shoptest::AllSlots())
    EXPECT_EQ(SlotOwns(slot, "Candy"), std::find(kSlots0To6.begin(), kSlots0To6.end(), slot) != kSlots0To6.end())
        << game::CustomTypeName(slot);
  EXPECT_FALSE(OwnsFullSet("Candy"));
  EXPECT_EQ(ShownOf(*row), (Buttons{false, false, true, false}));
  EXPECT_FALSE(Shown(other->_equipBtn));  // every row refreshed
  EXPECT_EQ(Worn(CustomType::Bomb), "Base/Bomb.svg");  // bought, not put on
}

TEST_F(PartialCustomElementTest, APaidPurchaseIsRecordedForSlotsWithoutOwnedEntries) {
  // In both cases slots of the row have no entry to add the key to. The coins are taken, so the
  // purchase has to create the entries.
  const std::pair<const char*, std::optional<std::vector<game::PartialCustomData>>> cases[] = {
      {"only the first slot has an entry", std::vector<game::PartialCustomData>{game::PartialCustomData(CustomType::Bomb)}},
      {"the record holds the list as null", std::nullopt},
  };
  for (const auto& [name, owned] : cases) {
    SCOPED_TRACE(name);
    Record().CurrentMoney = 100;
    // Set after the kits have booted and with no boot following, because a boot would fill the
    // list up to twelve.
    Record().BuyedCustomPartial = owned;
    game::PartialCustomElement* row = BootedRow("Row", PartialType::Objects, kSlots0To6, {"Candy"});
    EXPECT_TRUE(Shown(row->_buyBtn));
    row->_buyBtn->Press();
    EXPECT_EQ(Record().CurrentMoney, 40);
    ASSERT_TRUE(Record().BuyedCustomPartial);
    // Seven, not twelve: entries are made for the row's own slots and no others.
    EXPECT_EQ(Record().BuyedCustomPartial->size(), kSlots0To6.size());
    for (CustomType slot : kSlots0To6) EXPECT_TRUE(SlotOwns(slot, "Candy")) << game::CustomTypeName(slot);
    EXPECT_TRUE(Shown(row->_equipBtn));
    Eng().Destroy(&row->Owner());
    Driver().RunFrame();
  }
}

// granted tells whether this purchase adds the full set, so it is false when the set was owned
// before.
struct GrantCase {
  const char* name;
  std::vector<CustomType> rowSlots;
  std::vector<CustomType> ownedBefore;  // slots owning the key already
  bool setOwnedBefore;
  bool granted;
};

TEST_F(PartialCustomElementTest, APurchaseThatCompletesEverySlotButTheCharactersGrantsTheFullSet) {
  std::vector<CustomType> slots0To9 = kSlots0To6;
  slots0To9.insert(slots0To9.end(), kSlots7To9.begin(), kSlots7To9.end());
  // Slots 0 to 9 decide. With 0 to 6 bought and 7 to 9 owned the set is granted without the
  // characters; with slot 9 missing it is not. Buying the characters also runs the check, and
  // grants the set if 0 to 9 are owned already.
  const GrantCase cases[] = {
      {"slots 0 to 6 bought, 7 to 9 owned from another row", kSlots0To6, kSlots7To9, false, true},
      {"slots 0 to 6 bought, slot 9 missing", kSlots0To6, {CustomType::Ground, CustomType::Drow}, false, false},
      {"characters bought, 0 to 9 owned", kCharacterSlots, slots0To9, false, true},
      {"characters bought, 0 to 9 owned, the set owned already", kCharacterSlots, slots0To9, true, false},
      {"characters bought, nothing else owned", kCharacterSlots, {}, false, false},
  };
  for (const GrantCase& c : cases) {
    SCOPED_TRACE(c.name);
    Record().BuyedCustomPartial.reset();
    kits_->Boot().Forget();
    GiveSlots(c.ownedBefore, "Candy");
    Record().BuyedCustomizationUI = c.setOwnedBefore ? std::vector<std::string>{"Candy"} : std::vector<std::string>{};
    Record().CurrentMoney = 100;
    // The full-set card is made before the purchase, and what it shows is noted, to compare with
    // it afterwards.
    game::CustomBuyBtn* card = BootedCard("Candy");
    const bool cardShowedBuy = Shown(card->_buy);
    game::PartialCustomElement* row = BootedRow("Row", PartialType::Objects, c.rowSlots, {"Candy"});
    row->_buyBtn->Press();
    // Counted and not merely searched for, so a set that was owned already and is added a second
    // time would be noticed.
    EXPECT_EQ(std::count(Record().BuyedCustomizationUI->begin(), Record().BuyedCustomizationUI->end(), "Candy"),
              c.granted || c.setOwnedBefore ? 1 : 0);
    for (CustomType slot : kCharacterSlots)
      EXPECT_EQ(SlotOwns(slot, "Candy"), c.rowSlots == kCharacterSlots) << "the character slots are not granted";
    // A card made before the grant goes on showing its old button until something calls its own
    // update.
    EXPECT_EQ(Shown(card->_buy), cardShowedBuy);  // the cards are not told
    for (auto* o : {&card->Owner(), &row->Owner()}) Eng().Destroy(o);
    Driver().RunFrame();
  }
}

struct RowRewardCase {
  const char* name;
  AdvertisementStatus answer;
  bool granted;
};

TEST_F(PartialCustomElementTest, AVideoGrantsTheCardInViewWhenItWasAskedForOnlyWhenItCompletes) {
  const RowRewardCase cases[] = {
      {"completed", AdvertisementStatus::Completed, true},
      {"no video", AdvertisementStatus::NotLoaded, false},
      {"failed", AdvertisementStatus::Failed, false},
  };
  for (const RowRewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Record().BuyedCustomPartial.reset();
    kits_->Boot().Forget();
    // Requests and log are emptied so that the checks on them speak for this case alone.
    rewards_.clear();
    log_.Clear();
    game::PartialCustomElement* row = BootedRow("Row", PartialType::Objects, kSlots0To6, {"Candy", "Night"});
    const int saves = Saves();
    row->_rewardBtn->Press();
    // The request is kept in rewards_ and nothing answers it by itself. The test chooses when the
    // video ends and with which status.
    ASSERT_EQ(rewards_.size(), 1u);
    EXPECT_EQ(rewards_[0].tag, "t");
    Step(*row, 'R');  // the player looks at the next card while the video plays
    ASSERT_EQ(row->CurrentUiData->Key, "Night");
    // The answer arrives with Night in view, but the grant has to go to Candy, so the row must
    // remember the key from the time of the press.
    rewards_[0].callback(c.answer);
    EXPECT_EQ(SlotOwns(CustomType::Bomb, "Candy"), c.granted);
    EXPECT_FALSE(SlotOwns(CustomType::Bomb, "Night"));
    // One save where a purchase with coins makes two, because no money changes hands.
    EXPECT_EQ(Saves() - saves, c.granted ? 1 : 0);
    EXPECT_EQ(log_.Contains(engine::LogLevel::Error, "No Reward"), !c.granted);
    Eng().Destroy(&row->Owner());
    Driver().RunFrame();
  }
}

TEST_F(PartialCustomElementTest, AStaleRowOfAnOwnedCardTakesNoCoinsAndShowsNoVideo) {
  Record().CurrentMoney = 100;
  game::PartialCustomElement* row = BootedRow("Row", PartialType::Objects, kSlots0To6, {"Candy"});
  // The record changes behind the row's back, so its buttons still offer a card that is now owned.
  GiveSlots(kSlots0To6, "Candy");  // bought through the full-set card
  // Each button is shown again before its press, since the refresh caused by the first press hides
  // them. The row has to check ownership at the press and not rely on what it shows.
  for (auto* button : {&row->_buyBtn, &row->_rewardBtn}) {
    (*button)->Owner().SetActive(true);
    (*button)->Press();
    EXPECT_EQ(Record().CurrentMoney, 100);
    EXPECT_TRUE(rewards_.empty());
    EXPECT_TRUE(Shown(row->_equipBtn));
  }
}

TEST_F(PartialCustomElementTest, WearingACardDressesTheRowsSlotsOnlyAndKeepsTheSelectedSet) {
  // The full set Night goes on first, so that slots outside the row have a look that differs from
  // both Base and Candy.
  Record().BuyedCustomizationUI = std::vector<std::string>{"Night"};
  game::CustomBuyBtn* night = BootedCard("Night");
  night->_equip->Press();
  GiveSlots({CustomType::BG, CustomType::Ground}, "Candy");
  game::PartialCustomElement* row = BootedRow("Envir", PartialType::Envir, {CustomType::BG, CustomType::Ground}, {"Candy"});
  int saves = Saves();
  row->_equipBtn->Press();
  EXPECT_EQ(Saves() - saves, 1);
  for (CustomType slot : shoptest::AllSlots()) {
    // The row holds two slots. Those must show Candy, for example Candy/BG.svg, and the other ten
    // keep Night, for example Night/Bomb.svg.
    const bool rowSlot = slot == CustomType::BG || slot == CustomType::Ground;
    EXPECT_EQ(Worn(slot), std::string(rowSlot ? "Candy/" : "Night/") + std::string(game::CustomTypeName(slot)) + ".svg");
  }
  EXPECT_EQ(Record().CurrentCustomizationUI, "Night");
  EXPECT_EQ(ShownOf(*row), (Buttons{false, false, false, true}));
  // Called by hand because a row does not refresh the full-set cards. The card goes by the saved
  // full-set key, which the partial equip left at Night.
  night->UpdateBtnState();
  EXPECT_TRUE(Shown(night->_unEquip));  // still the last set put on

  saves = Saves();
  // Taking a card off puts Base on the row's slots. It does not bring back Night, although that is
  // still the selected set.
  row->_unEquipBtn->Press();
  EXPECT_EQ(Saves() - saves, 1);
  EXPECT_EQ(Worn(CustomType::BG), "Base/BG.svg");
  EXPECT_EQ(Worn(CustomType::Ground), "Base/Ground.svg");
  EXPECT_EQ(Worn(CustomType::Bomb), "Night/Bomb.svg");
  EXPECT_EQ(ShownOf(*row), (Buttons{false, false, true, false}));
}

}  // namespace
