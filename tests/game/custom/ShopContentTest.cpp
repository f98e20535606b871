// The shop as shipped in the main scene: every kit but "Base" has a full-set card, every category
// has a row whose carousel holds every kit sold, the rows together sell each slot once, and every
// key the shop sells has a price and a kit, so that nothing is sold for nothing by mistake.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/EngineStack.h"
#include "engine/templates/TemplateLoader.h"
#include "game/boot/MainScene.h"
#include "game/custom/CustomBuyBtn.h"
#include "game/custom/CustomDataFile.h"
#include "game/custom/PartialCustomElement.h"
#include "game/screens/ShopScreen.h"
#include "tests/support/EngineTest.h"

namespace {

using game::CustomType;
using game::PartialType;

// The tests read the real scene and the real kit list rather than made-up data, so a change to the
// shop's content can fail them without any change in code.
class ShopContentTest : public testsupport::EngineTest {
 protected:
  // The components are registered first, since the scene names them by type. A fatal failure in
  // here keeps the test body from running on a half-loaded shop.
  void SetUp() override {
    game::MainScene::RegisterComponents(stack_.Registry());
    ASSERT_TRUE(stack_.Loader().LoadScene(game::MainScene::Path()).Ok()) << log_.Dump();
    engine::TemplateResult<std::shared_ptr<const game::CustomDataList>> kits =
        game::CustomDataFile::GetList(game::CustomDataFile::kDefaultListPath);
    ASSERT_TRUE(kits.Ok()) << kits.Error().Message();
    // The base kit is left out because it is not for sale. What remains is the yardstick that the
    // cards and rows are compared with.
    for (const auto& kit : *kits.Value())
      if (kit->CustomKey != game::CustomizationController::kBaseKey) sellable_.insert(kit->CustomKey);
    // With no kits to sell, a shop without cards would compare equal to the empty set and pass.
    ASSERT_FALSE(sellable_.empty());
  }
  template <typename T>
  std::vector<T*> All() {
    return stack_.GetEngine().FindComponents<T>(true);
  }

  engine::EngineStack stack_{engine::EngineStackOptions{}};
  std::set<std::string> sellable_;
};

TEST_F(ShopContentTest, EveryKitSoldHasAFullSetCardWithAPrice) {
  std::set<std::string> carded;
  for (game::CustomBuyBtn* card : All<game::CustomBuyBtn>()) {
    SCOPED_TRACE(card->Owner().Path());
    // insert reports false when the key is already there, which is how a second card for one kit
    // is caught.
    EXPECT_TRUE(carded.insert(card->_customKey).second) << card->_customKey << " has two cards";
    EXPECT_TRUE(sellable_.count(card->_customKey)) << "no kit \"" << card->_customKey << "\"";
    ASSERT_NE(card->_priceConfig, nullptr);
    const auto& prices = card->_priceConfig->customBuyDatas;
    // The entry is searched for directly because FullSetPrice gives 0 both for a missing entry and
    // for a price of 0. This check names the missing one, and the next demands a price above 0.
    EXPECT_TRUE(std::any_of(prices.begin(), prices.end(), [&](const game::CustomBuyData& p) { return p.BuyName == card->_customKey; }))
        << "no price for \"" << card->_customKey << "\"";
    EXPECT_GT(card->_priceConfig->FullSetPrice(card->_customKey), 0);
    EXPECT_TRUE(card->IsBuyWithCoins);
    EXPECT_TRUE(card->_buy && card->_reward && card->_equip && card->_unEquip && card->_price);
    EXPECT_TRUE(card->customizationController);
  }
  // Equality works both ways: with kits Candy and Night, a lone Candy card fails just as a card
  // for an unknown kit does.
  EXPECT_EQ(carded, sellable_);
}

TEST_F(ShopContentTest, EveryCategoryHasARowOfEveryKitSoldWithItsPrices) {
  // Both maps count across all rows and are judged after the loop, since one row alone cannot show
  // a category or slot that is missing or repeated.
  std::map<PartialType, int> rows;
  std::map<CustomType, int> sold;
  for (game::PartialCustomElement* row : All<game::PartialCustomElement>()) {
    SCOPED_TRACE(row->Owner().Path());
    ++rows[row->_partialType];
    for (CustomType slot : row->_types) ++sold[slot];
    ASSERT_NE(row->_priceConfig, nullptr);
    // Category gives null when the table has no entry for this row's category, so it is checked
    // before its prices are searched.
    const game::PartialPriceData* category = row->_priceConfig->Category(row->_partialType);
    ASSERT_NE(category, nullptr) << "no prices for the category";
    std::set<std::string> keys;
    for (std::size_t i = 0; i < row->_uiData.size(); ++i) {
      const game::CustompartialUIData& card = row->_uiData[i];
      keys.insert(card.Key);
      // A key priced only in another category does not count, and neither does a price of 0.
      EXPECT_TRUE(std::any_of(category->KeysPryce.begin(), category->KeysPryce.end(),
                              [&](const game::ShopData& p) { return p.BuyName == card.Key && p.Price > 0; }))
          << "no price for \"" << card.Key << "\"";
      ASSERT_TRUE(card.Transform) << card.Key;
      // The first card in view, the others out of it, where the carousel's steps expect them.
      const engine::Vec2 at = card.Transform->AnchoredPosition();
      // The distance is taken without its sign, so a waiting card may stand on either side, but at
      // least as far out as _rightPose.x.
      if (i == 0) EXPECT_EQ(at, (engine::Vec2{0, 0}));
      else EXPECT_GE(std::abs(at.x), row->_rightPose.x) << card.Key;
    }
    EXPECT_EQ(keys, sellable_);
    EXPECT_TRUE(row->_buyBtn && row->_rewardBtn && row->_equipBtn && row->_unEquipBtn && row->_priceText);
    EXPECT_TRUE(row->_left && row->_right && row->_customizationController);
  }
  // Indexing the map makes a count of 0 for a category no row has, so a missing row fails here as
  // surely as a second one.
  for (int i = 0; i < game::kPartialTypeCount; ++i)
    EXPECT_EQ(rows[static_cast<PartialType>(i)], 1) << game::PartialTypeName(static_cast<PartialType>(i));
  // Buying every row of a kit completes its full set.
  for (int i = 0; i < game::kCustomTypeCount; ++i)
    EXPECT_EQ(sold[static_cast<CustomType>(i)], 1) << game::CustomTypeName(static_cast<CustomType>(i));
}

// Areas and tabs are tied together only by their category, so each category must have exactly one
// of both.
TEST_F(ShopContentTest, EachTabShowsItsOwnScrollArea) {
  std::vector<game::ShopScreen*> shops = All<game::ShopScreen>();
  ASSERT_EQ(shops.size(), 1u);
  const game::ShopScreen& shop = *shops[0];
  EXPECT_TRUE(shop._return && shop._coins);
  std::map<game::ShopCategory, int> areas, tabs;
  for (const game::ScrollObj& area : shop._scrolls) {
    ASSERT_TRUE(area.ScrollRect);
    ++areas[area.ShopCategory];
  }
  for (const auto& tab : shop._btns) {
    ASSERT_TRUE(tab);
    ++tabs[tab->Category()];
    // The tab also points back at its screen, and that link has to lead to the same shop that
    // lists it.
    EXPECT_EQ(tab->_screen.Get(), &shop);
    EXPECT_TRUE(tab->_shineOn && tab->_shineOff);
    // Authored in the look it says it has.
    EXPECT_FLOAT_EQ(tab->_shineOn->Alpha(), tab->IsActive() ? 1.0f : 0.0f);
    // An active tab has full size and its shine at alpha 1; an inactive one has kUnselectedScale
    // and alpha 0.
    EXPECT_FLOAT_EQ(tab->Owner().GetTransform().LocalScale().x, tab->IsActive() ? 1.0f : game::CategoryButton::kUnselectedScale);
  }
  for (game::ShopCategory category : {game::ShopCategory::Shop, game::ShopCategory::Custom}) {
    EXPECT_EQ(areas[category], 1) << game::ShopCategoryName(category);
    EXPECT_EQ(tabs[category], 1) << game::ShopCategoryName(category);
  }
  // Every card and row sits in one of the areas.
  for (game::BaseBoot* seller : All<game::BaseBoot>()) {
    // The search by base class also returns other bootable components, so whatever is neither a
    // card nor a row is passed over.
    if (dynamic_cast<game::CustomBuyBtn*>(seller) == nullptr && dynamic_cast<game::PartialCustomElement*>(seller) == nullptr)
      continue;
    bool inside = false;
    // For each area the walk starts at the seller's own object and climbs parent by parent to the
    // root, so a seller nested at any depth is found.
    for (const game::ScrollObj& area : shop._scrolls)
      for (const engine::GameObject* o = &seller->Owner(); o != nullptr; o = o->Parent()) inside |= o == &area.ScrollRect->Owner();
    EXPECT_TRUE(inside) << seller->Owner().Path();
  }
}

}  // namespace
