// The shipped kits: every kit dresses every slot, the ground, the line and both characters with art
// that loads, "Base" is among them, and every key that the shop's cards and rows sell has a kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/TextureCache.h"
#include "game/custom/CustomDataFile.h"
#include "tests/support/RenderTest.h"

namespace {

class ShippedKitsTest : public testsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::TemplateResult<std::shared_ptr<const game::CustomDataList>> kits =
        game::CustomDataFile::LoadList(game::CustomDataFile::kDefaultListPath);
    ASSERT_TRUE(kits.Ok()) << kits.Error().Message();
    kits_ = kits.Value();
  }
  // The art exists and rasterises.
  void ExpectArt(const std::string& path, const std::string& what) {
    int w = 0, h = 0;
    EXPECT_FALSE(path.empty()) << what;
    if (!path.empty()) {
      EXPECT_TRUE(device_->Textures().NaturalSize(path, w, h)) << what << ": " << path;
    }
  }
  std::shared_ptr<const game::CustomDataList> kits_;
};

TEST_F(ShippedKitsTest, EveryKitDressesEverySlotTheGroundTheLineAndBothCharacters) {
  std::set<std::string> keys;
  for (const auto& kit : *kits_) {
    SCOPED_TRACE(kit->CustomKey);
    keys.insert(kit->CustomKey);
    std::map<int, int> slots;
    for (const game::CustomElement& element : kit->CustomElements) {
      ++slots[static_cast<int>(element.CustomType)];
      ExpectArt(element.Sprite.texture, std::string(game::CustomTypeName(element.CustomType)));
    }
    for (int i = 0; i < game::kCustomTypeCount; ++i)
      EXPECT_EQ(slots[i], 1) << game::CustomTypeName(static_cast<game::CustomType>(i));
    ExpectArt(kit->CustomShape.fillTexture, "ground fill");
    EXPECT_GT(kit->CustomShape.edgeWidth, 0.0f);
    ExpectArt(kit->CustomMaterial.texture, "line");
    for (const game::ViewData* view : {&kit->SimbaData, &kit->MarmonData}) {
      ExpectArt(view->Stage1.texture, "normal");
      ExpectArt(view->Stage2.texture, "damaged");
      ExpectArt(view->Stage3.texture, "destroyed");
      ExpectArt(view->StageEmotion.texture, "emotion");
    }
  }
  EXPECT_TRUE(keys.count("Base"));
  EXPECT_GE(keys.size(), 4u);
}

// The shop's full-set cards (_customKey), category rows (_customKey) and prices (BuyName) name
// keys; wherever content names one, a kit must carry it.
void CollectSoldKeys(const nlohmann::json& value, std::set<std::string>& out) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if ((key == "_customKey" || key == "BuyName") && member.is_string()) out.insert(member.get<std::string>());
      CollectSoldKeys(member, out);
    }
  } else if (value.is_array()) {
    for (const auto& member : value) CollectSoldKeys(member, out);
  }
}

TEST_F(ShippedKitsTest, EveryKeyTheShopSellsHasAKit) {
  std::set<std::string> sold;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(INKGUARD_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    CollectSoldKeys(document, sold);
  }
  std::set<std::string> kits;
  for (const auto& kit : *kits_) kits.insert(kit->CustomKey);
  for (const std::string& key : sold) EXPECT_TRUE(kits.count(key)) << "no kit for the sold key \"" << key << "\"";
}

}  // namespace
