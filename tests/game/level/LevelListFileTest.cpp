// The level list file and the level templates it names: what they read, what they refuse, and the
// shipped list.
#include "game/level/LevelListFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/level/CharacterViewDataFile.h"
#include "tests/game/level/ControllerFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Works on list files without an engine loader or registry of its own; each test decides whether
// the temporary folder stands in for the content folder.
class LevelListFileTest : public testsupport::EngineTest {
 protected:
  // The temporary folder as the content folder: a list names its levels relative to it.
  void ContentIsTheTemporaryFolder() { game::CharacterViewDataFile::SetContentDir(temp_.Path().string()); }
  // Replaces a file of the same name and returns its full path, which Load takes for the list
  // itself. Levels inside a list are named by the short name instead, so callers drop the result
  // for those.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (temp_.Path() / name).string();
    testsupport::WriteFile(path, text);
    return path;
  }
  testsupport::TempFolder temp_;
};

// The numbers run 7 then 3, so a list sorted by level number would fail: the order in the file is
// the play order.
TEST_F(LevelListFileTest, AListGivesItsTemplatesInOrderWithTheirNumbersAndNames) {
  ContentIsTheTemporaryFolder();
  Write("a.json", controllertest::LevelText(7, "Seven"));
  Write("b.json", controllertest::LevelText(3, "Three"));
  engine::TemplateResult<std::shared_ptr<const game::LevelTemplateList>> list =
      game::LevelListFile::Load(Write("levels.json", R"({"format": 1, "levels": ["a.json", "b.json"]})"));
  ASSERT_TRUE(list.Ok()) << list.Error().Message();
  ASSERT_EQ(list.Value()->size(), 2u);
  EXPECT_EQ((*list.Value())[0]->LevelNumber, 7);
  EXPECT_EQ((*list.Value())[0]->name, "Seven");
  EXPECT_EQ((*list.Value())[1]->LevelNumber, 3);
  // The path is kept as the list wrote it, relative to the content folder, not resolved to a full
  // one.
  EXPECT_EQ((*list.Value())[1]->path, "b.json");
}

TEST_F(LevelListFileTest, ABrokenListOrLevelIsRefusedWithTheEntryAndReason) {
  ContentIsTheTemporaryFolder();
  // The first two levels share number 7 but have different names, so the number alone makes them
  // clash.
  const std::string seven = "seven.json", otherSeven = "other.json", noLevel = "nolevel.json", bigNumber = "big.json";
  Write(seven, controllertest::LevelText(7, "Seven"));
  Write(otherSeven, controllertest::LevelText(7, "OtherSeven"));
  Write(noLevel, R"({"format": 1, "root": {"name": "Box"}})");
  // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number can hold; cut down to
  // 32 bits it would pass as level 0.
  Write(bigNumber, R"({"format": 1, "root": {"name": "Big", "components": [
      {"type": "LevelData", "fields": {"_levelnumber": 4294967296}}]}})");
  // The body holds the members that follow the format, and message is a part of the expected error
  // text. Both are strings, since some cases build them from the temporary path.
  const struct {
    const char* name;
    std::string body;
    std::string message;
  } cases[] = {
      {"not a list", R"("levels": {})", "levels: expected an array"},
      {"unknown key", R"("levels": [], "extra": 1)", "extra: unknown key"},
      {"not a path", R"("levels": [3])", "levels[0]: expected a level file path, got the number 3"},
      {"missing file", R"("levels": ["gone.json"])", "levels[0]: cannot read the level: "},
      {"an absolute path", R"("levels": [")" + (temp_.Path() / "seven.json").string() + R"("])",
       "levels[0]: \"" + (temp_.Path() / "seven.json").string() + "\": an absolute path"},
      {"a path out of the content folder", R"("levels": ["../seven.json"])", "levels[0]: \"../seven.json\": \"..\""},
      {"two levels with one number", R"("levels": [")" + seven + R"(", ")" + otherSeven + R"("])",
       "levels[1]: level number 7 is also the number of levels[0]"},
      {"no LevelData", R"("levels": [")" + noLevel + R"("])",
       "levels[0]: cannot read the level: " + noLevel + ": Box: components: the root object has no LevelData"},
      {"number beyond 32 bits", R"("levels": [")" + bigNumber + R"("])", "Big: LevelData._levelnumber"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wraps the body into a whole file: "levels": {} becomes {"format": 1, "levels": {}}.
    const std::string path = Write("levels.json", R"({"format": 1, )" + c.body + "}");
    engine::TemplateResult<std::shared_ptr<const game::LevelTemplateList>> list = game::LevelListFile::Load(path);
    ASSERT_FALSE(list.Ok());
    EXPECT_NE(list.Error().Message().find(c.message), std::string::npos) << list.Error().Message();
    // Even when a named level is at fault, the error's file is the list; the level shows up in the
    // message through its entry, such as levels[1].
    EXPECT_EQ(list.Error().file, path);
  }
}

// Every shipped level is in the play order once, and the list names nothing else.
TEST_F(LevelListFileTest, TheShippedListNamesEveryShippedLevelOnce) {
  engine::TemplateResult<std::shared_ptr<const game::LevelTemplateList>> list =
      game::LevelListFile::Load(game::LevelListFile::kDefaultPath);
  ASSERT_TRUE(list.Ok()) << list.Error().Message();
  std::set<std::string> listed;
  // Inserting into a set reports false for a path already there, which catches a level listed
  // twice; comparing the sets alone would hide it.
  for (const auto& level : *list.Value()) EXPECT_TRUE(listed.insert(level->path).second) << level->path;
  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(INKGUARD_CONTENT_DIR) + "/levels")) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 is a test for the prefix. The list file levels.json
    // shares that prefix and the recorded solutions lie in the same folder, so both are left out
    // by name.
    if (name.rfind("level", 0) == 0 && name.find(".solution.") == std::string::npos && name != "levels.json")
      shipped.insert("levels/" + name);
  }
  // Both sets hold paths of the form levels/name, so this fails for a level missing from the list
  // as well as for an entry without a file.
  EXPECT_EQ(listed, shipped);
  // Asserted first because front() on an empty list is undefined.
  ASSERT_FALSE(list.Value()->empty());
  EXPECT_EQ(list.Value()->front()->LevelNumber, 1);  // a new player starts at level 1
}

}  // namespace
