// Kit files and the kit list: what they read, and what they refuse (naming file, field and reason).
#include "game/custom/CustomDataFile.h"

#include <gtest/gtest.h>

#include <string>

#include "game/level/CharacterViewDataFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test writes its own small JSON files into temp_ and loads them through CustomDataFile, so
// no kit from the game's content takes part.
class CustomDataFileTest : public testsupport::EngineTest {
 protected:
  // Returns the full path because Load takes it and its error messages begin with it. Tests reuse
  // one name for several cases, so a second write has to replace the earlier text.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (temp_.Path() / name).string();
    testsupport::WriteFile(path, text);
    return path;
  }
  testsupport::TempFolder temp_;
};

TEST_F(CustomDataFileTest, AKitFileGivesItsPicturesShapeMaterialAndLooks) {
  // The two elements name their slot in the two accepted ways: by name ("BG") and by number, where
  // 9 has to come out as Line. A null Sprite is valid and gives an empty one.
  const std::string path = Write("kit.json", R"({"format": 1, "CustomKey": "Mint",
    "CustomElements": [{"CustomType": "BG", "Sprite": {"texture": "mint/bg.svg", "size": [6, 10]}},
                       {"CustomType": 9, "Sprite": null}],
    "CustomShape": {"fillColor": [0.2, 0.8, 0.6, 1], "edgeWidth": 0.2},
    "CustomMaterial": {"texture": "mint/line.svg", "tint": [1, 1, 1, 0.5]},
    "SimbaData": {"Stage1": {"texture": "mint/simba.svg"}, "Stage3": null},
    "MarmonData": {}})");
  engine::TemplateResult<std::shared_ptr<const game::CustomData>> kit = game::CustomDataFile::Load(path);
  ASSERT_TRUE(kit.Ok()) << kit.Error().Message();
  EXPECT_EQ(kit.Value()->CustomKey, "Mint");
  ASSERT_EQ(kit.Value()->CustomElements.size(), 2u);
  EXPECT_EQ(kit.Value()->CustomElements[0].CustomType, game::CustomType::BG);
  EXPECT_EQ(kit.Value()->CustomElements[0].Sprite.size, (engine::Vec2{6, 10}));
  EXPECT_EQ(kit.Value()->CustomElements[1].CustomType, game::CustomType::Line);
  EXPECT_TRUE(kit.Value()->CustomElements[1].Sprite.IsEmpty());
  EXPECT_FLOAT_EQ(kit.Value()->CustomShape.edgeWidth, 0.2f);
  EXPECT_FLOAT_EQ(kit.Value()->CustomMaterial.tint.a, 0.5f);
  EXPECT_EQ(kit.Value()->SimbaData.CharacterType, game::CharacterType::Simba);
  EXPECT_EQ(kit.Value()->SimbaData.Stage1.texture, "mint/simba.svg");
  // The file holds an empty object here and names no character, so the type has to come from the
  // field the look stands in, not from the text.
  EXPECT_EQ(kit.Value()->MarmonData.CharacterType, game::CharacterType::Marmon);
}

TEST_F(CustomDataFileTest, ABrokenKitIsRefusedWithItsFieldAndReason) {
  // A message that ends at the field name, such as "CustomShape", pins where the error lies and
  // leaves the wording of the reason open.
  const struct {
    const char* name;
    const char* body;  // after "format": 1
    const char* message;
  } cases[] = {
      {"no key", R"("CustomElements": [])", "CustomKey: missing"},
      {"empty key", R"("CustomKey": "")", "CustomKey: must not be empty"},
      {"unknown key", R"("CustomKey": "A", "Colour": 1)", "Colour: unknown key"},
      {"slot out of range", R"("CustomKey": "A", "CustomElements": [{"CustomType": 12, "Sprite": null}])",
       "CustomElements[0].CustomType"},
      {"element without slot", R"("CustomKey": "A", "CustomElements": [{"Sprite": null}])",
       "CustomElements[0].CustomType: missing"},
      {"bad sprite size", R"("CustomKey": "A", "CustomElements": [{"CustomType": "BG", "Sprite": {"size": "big"}}])",
       "CustomElements[0].Sprite.size"},
      {"unknown look", R"("CustomKey": "A", "SimbaData": {"Stage4": null})", "SimbaData.Stage4: unknown key"},
      {"bad profile", R"("CustomKey": "A", "CustomShape": {"fill": 1})", "CustomShape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The body is spliced in behind a valid format, so that "empty key" becomes {"format": 1,
    // "CustomKey": ""} and the format can't be the reason for the refusal.
    const std::string path = Write("broken.json", std::string(R"({"format": 1, )") + c.body + "}");
    engine::TemplateResult<std::shared_ptr<const game::CustomData>> kit = game::CustomDataFile::Load(path);
    ASSERT_FALSE(kit.Ok());
    // The path is searched together with the field, which proves that the two stand side by side
    // in the message.
    EXPECT_NE(kit.Error().Message().find(path + ": " + c.message), std::string::npos) << kit.Error().Message();
  }
}

TEST_F(CustomDataFileTest, AListReadsEveryKitAndRefusesATwinKeyOrABrokenKit) {
  // The temporary folder is the content folder: a list names its kits relative to it.
  game::CharacterViewDataFile::SetContentDir(temp_.Path().string());
  const std::string a = "a.json", b = "b.json", twin = "twin.json", broken = "broken.json";
  Write(a, R"({"format": 1, "CustomKey": "A"})");
  Write(b, R"({"format": 1, "CustomKey": "B"})");
  Write(twin, R"({"format": 1, "CustomKey": "A"})");
  Write(broken, R"({"format": 1})");
  // The entries go in as raw JSON, so callers add the quotes themselves. Each call rewrites
  // kits.json and loads it anew.
  const auto list = [this](const std::string& entries) {
    return game::CustomDataFile::LoadList(Write("kits.json", R"({"format": 1, "kits": [)" + entries + "]}"));
  };
  engine::TemplateResult<std::shared_ptr<const game::CustomDataList>> good = list('"' + a + "\", \"" + b + '"');
  ASSERT_TRUE(good.Ok()) << good.Error().Message();
  ASSERT_EQ(good.Value()->size(), 2u);
  // The second kit is checked because its place shows that the result keeps the order of the list.
  EXPECT_EQ((*good.Value())[1]->CustomKey, "B");

  // The two files differ in name but both hold the key "A": twins are judged by key, not by file.
  // The message gives both positions.
  engine::TemplateResult<std::shared_ptr<const game::CustomDataList>> twins = list('"' + a + "\", \"" + twin + '"');
  ASSERT_FALSE(twins.Ok());
  EXPECT_NE(twins.Error().Message().find("kits[1]: the key \"A\" is also the key of kits[0]"), std::string::npos);
  engine::TemplateResult<std::shared_ptr<const game::CustomDataList>> bad = list('"' + broken + '"');
  ASSERT_FALSE(bad.Ok());
  // The kit's own error is nested whole inside the list's error, and names the file as the list
  // wrote it, relative to the content folder.
  EXPECT_NE(bad.Error().Message().find("kits[0]: cannot read the kit: " + broken + ": CustomKey: missing"),
            std::string::npos)
      << bad.Error().Message();
  // The path exists on Linux and reading it never reaches an end, so the entry has to be refused
  // by its form, before it is opened.
  engine::TemplateResult<std::shared_ptr<const game::CustomDataList>> outside = list("\"/dev/zero\"");
  ASSERT_FALSE(outside.Ok());
  EXPECT_NE(outside.Error().Message().find("kits[0]: \"/dev/zero\": an absolute path"), std::string::npos)
      << outside.Error().Message();
}

}  // namespace
