// The price table file: what it reads, the lookups the cards and rows make in it, and what it
// refuses (naming the file, the field and the reason).
#include "game/custom/PriceConfigFile.h"

#include <gtest/gtest.h>

#include <string>

#include "game/custom/RegisterShopComponents.h"
#include "tests/support/ComponentFileTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace {

using game::PartialType;

// Every test gets its own temporary folder, so a price table written by one test is not seen by
// another.
class PriceConfigFileTest : public testsupport::EngineTest {
 protected:
  // The file name is the same on each call, so a later call puts its table in the place of the
  // earlier one. The returned path serves both to load the file and to look for the file's name in
  // the error message.
  std::string Write(const std::string& text) {
    const std::string path = (temp_.Path() / "prices.json").string();
    testsupport::WriteFile(path, text);
    return path;
  }
  testsupport::TempFolder temp_;
};

// One valid table covers the accepted forms: a category given by name or by number, a stated price
// of 0 and a price left out. "Candy" and "candy" stand in the same list, so the load succeeds only
// if keys that differ in case do not count as duplicates.
TEST_F(PriceConfigFileTest, ATableGivesTheFullSetAndCategoryPrices) {
  engine::TemplateResult<std::shared_ptr<const game::PriceConfig>> read = game::PriceConfigFile::Load(Write(R"({"format": 1,
    "customBuyDatas": [{"BuyName": "Candy", "Price": 180}, {"BuyName": "candy", "Price": 5}],
    "partialPriceDatas": [{"Type": "Objects", "KeysPryce": [{"BuyName": "Candy", "Price": 60}]},
                          {"Type": 2, "KeysPryce": [{"BuyName": "Candy", "Price": 0}, {"BuyName": "Night"}]}]})"));
  ASSERT_TRUE(read.Ok()) << read.Error().Message();
  // The table belongs to the result, so this reference is good only while read is in scope.
  const game::PriceConfig& prices = *read.Value();
  const struct {
    const char* name;
    // A lookup answers 0 for a stated 0, for a price left out, for an unknown key and for a
    // category with no entry. Callers therefore cannot tell these apart by the number alone.
    int price, expected;
  } lookups[] = {
      {"a full set", prices.FullSetPrice("Candy"), 180},
      {"keys compare case by case", prices.FullSetPrice("candy"), 5},
      {"a full set without a price", prices.FullSetPrice("Winter"), 0},
      {"a category by name", prices.PartialPrice(PartialType::Objects, "Candy"), 60},
      {"a category by number", prices.PartialPrice(PartialType::Line, "Candy"), 0},
      {"a price left out", prices.PartialPrice(PartialType::Line, "Night"), 0},
      {"a key without a price in its category", prices.PartialPrice(PartialType::Objects, "Night"), 0},
      {"a category without an entry", prices.PartialPrice(PartialType::Envir, "Candy"), 0},
  };
  for (const auto& l : lookups) EXPECT_EQ(l.price, l.expected) << l.name;
}

// Each case breaks one rule in an otherwise acceptable table. Positions in the messages count from
// 0, so KeysPryce[1] is the second entry of its category.
TEST_F(PriceConfigFileTest, ABrokenTableIsRefusedWithItsFieldAndReason) {
  const struct {
    const char* name;
    const char* body;  // after "format": 1
    // A fragment that the message must contain, not its whole text. Some cases ask only for the
    // field, which leaves the wording of the reason free.
    const char* message;
  } cases[] = {
      {"unknown member", R"("prices": [])", "prices"},
      {"not a list", R"("customBuyDatas": {})", "customBuyDatas: expected an array"},
      {"unknown key in an entry", R"("customBuyDatas": [{"BuyName": "A", "Cost": 1}])", "customBuyDatas[0]: unknown key \"Cost\""},
      {"a price that is not a whole number", R"("customBuyDatas": [{"BuyName": "A", "Price": 1.5}])",
       "customBuyDatas[0].Price"},
      {"a negative price", R"("customBuyDatas": [{"BuyName": "A", "Price": -10}])",
       "customBuyDatas[0].Price: must not be negative, got -10"},
      {"no name", R"("customBuyDatas": [{"Price": 10}])", "customBuyDatas[0].BuyName: missing or empty"},
      {"a set priced twice", R"("customBuyDatas": [{"BuyName": "A", "Price": 1}, {"BuyName": "A", "Price": 2}])",
       "customBuyDatas[1].BuyName: \"A\" is priced twice"},
      {"an unknown category", R"("partialPriceDatas": [{"Type": "Hats", "KeysPryce": []}])", "partialPriceDatas[0].Type"},
      {"a category given twice", R"("partialPriceDatas": [{"Type": "Line", "KeysPryce": []}, {"Type": "Line"}])",
       "partialPriceDatas[1].Type: the category Line is given twice"},
      {"a negative price in a category",
       R"("partialPriceDatas": [{"Type": "Envir", "KeysPryce": [{"BuyName": "A", "Price": 3}, {"BuyName": "B", "Price": -1}]}])",
       "partialPriceDatas[0].KeysPryce[1].Price: must not be negative"},
      {"a key priced twice in a category",
       R"("partialPriceDatas": [{"Type": "Envir", "KeysPryce": [{"BuyName": "A", "Price": 3}, {"BuyName": "A", "Price": 3}]}])",
       "partialPriceDatas[0].KeysPryce[1].BuyName: \"A\" is priced twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The body is spliced in after the format, so the first case becomes {"format": 1, "prices":
    // []}. The path repeats from case to case, so Load has to read the file afresh each time.
    const std::string path = Write(std::string(R"({"format": 1, )") + c.body + "}");
    engine::TemplateResult<std::shared_ptr<const game::PriceConfig>> read = game::PriceConfigFile::Load(path);
    // A table that loads by mistake ends the whole test here, because the lines below need an
    // error to read.
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Error().Message().find(path), std::string::npos) << read.Error().Message();
    EXPECT_NE(read.Error().Message().find(c.message), std::string::npos) << read.Error().Message();
  }
}

}  // namespace

namespace {

class PriceFieldTest : public testsupport::ComponentFileTest {
 protected:
  // The registry must know both shop types before Load builds an object from a type name.
  PriceFieldTest() { game::RegisterShopComponents(registry_); }
};

// The path is taken relative to the content folder. One that climbs out with ".." is refused even
// though it then names a folder called content, and so is an absolute path.
TEST_F(PriceFieldTest, ACardOrRowNamesItsPricesUnderTheContentFolderOnly) {
  const struct {
    const char* path;
    bool loads;
  } cases[] = {{"shop/prices.json", true}, {"../content/shop/prices.json", false}, {"/etc/hostname", false}};
  for (const auto& c : cases) {
    // Both types carry the field, so the three paths give six loads.
    for (const char* type : {"CustomBuyBtn", "PartialCustomElement"}) {
      SCOPED_TRACE(std::string(type) + " " + c.path);
      engine::TemplateResult<engine::GameObject*> thing =
          Load(std::string(R"({"type": ")") + type + R"(", "fields": {"_priceConfig": ")" + c.path + R"("}})");
      EXPECT_EQ(thing.Ok(), c.loads) << (thing.Ok() ? "" : thing.Error().Message());
      if (!thing.Ok()) {
        EXPECT_NE(thing.Error().Message().find("_priceConfig"), std::string::npos) << thing.Error().Message();
      }
    }
  }
}

}  // namespace
