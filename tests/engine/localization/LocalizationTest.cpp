/*
 * Checks how terms become text: lookup with fallback, refusal of unknown language codes, labels
 * that follow the language, and placeholder formatting. One fixture fills the shared Localization
 * object with small tables in memory; the other loads JSON files, first broken ones in a temporary
 * folder and then the shipped tables. Much is judged by the log, since bad input is reported there
 * and does not stop the caller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedLabel.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/UiBuilder.h"

using namespace engine;

namespace {

class LocalizationTest : public testsupport::EngineTest {
 protected:
  LocalizationTest() {
    auto& l = Localization::Get();
    // "Only" is left out of the Russian table on purpose, so that the fallback to English has
    // something to find.
    l.SetTable("en", {{"Level", "Level"}, {"Only", "English only"}});
    l.SetTable("ru", {{"Level", "Уровень"}});
  }
  Localization& L() { return Localization::Get(); }
};

TEST_F(LocalizationTest, TranslateFallsBackToDefaultThenToTheTerm) {
  struct Case {
    const char* language;
    const char* term;
    const char* text;
    bool warns;
  };
  const Case cases[] = {
      {"ru", "Level", "Уровень", false},
      {"ru", "Only", "English only", false},
      {"ru", "Missing", "Missing", true},
      {"en", "Level", "Level", false},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or the warning for the missing term would also count for the case
    // after it.
    log_.Clear();
    L().SetCurrentLanguage(std::string_view(c.language));
    EXPECT_EQ(L().Translate(c.term), c.text) << c.term;
    EXPECT_EQ(log_.Contains(LogLevel::Warning, "no translation"), c.warns) << c.term;
  }
}

TEST_F(LocalizationTest, UnknownEmptyOrNullCodeKeepsTheCurrentLanguage) {
  L().SetCurrentLanguage(std::string_view("ru"));
  // Codes are matched exactly: "EN" is refused as well, and so are codes shaped like paths.
  const char* bad[] = {"", "xx", "../en", "ru/../../etc", "EN"};
  for (const char* code : bad) {
    log_.Clear();
    L().SetCurrentLanguage(std::string_view(code));
    EXPECT_EQ(L().CurrentLanguage(), "ru") << code;
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "keeping \"ru\"")) << code;
  }
  // Passed as a plain C string, because building a string_view from null, as the loop does with
  // its codes, would be undefined behaviour.
  L().SetCurrentLanguage(static_cast<const char*>(nullptr));
  EXPECT_EQ(L().CurrentLanguage(), "ru");
}

TEST_F(LocalizationTest, LabelsTranslateAgainWhenTheLanguageChanges) {
  GameObject* canvas = testsupport::MakeCanvas(Eng());
  GameObject* o = testsupport::MakeRect(Eng(), canvas, "Title", 0, 0, 100, 100);
  auto* label = o->AddComponent<ui::TextLabel>();
  o->AddComponent<LocalizedLabel>()->SetTerm("Level");
  EXPECT_EQ(label->Text(), "Level");
  L().SetCurrentLanguage(std::string_view("ru"));
  EXPECT_EQ(label->Text(), "Уровень");
  o->SetActive(false);  // an inactive label catches up when it shows again
  L().SetCurrentLanguage(std::string_view("en"));
  EXPECT_EQ(label->Text(), "Уровень");
  o->SetActive(true);
  EXPECT_EQ(label->Text(), "Level");
}

TEST(FormatText, PlaceholdersAndStrayBraces) {
  struct Case {
    const char* format;
    const char* out;
  };
  // Only {0} is replaced. Doubled braces are no escape: in "{{0}}" the inner {0} becomes 150 and
  // the outer pair stays. The long number does not fit in 32 bits and must come through unchanged.
  const Case cases[] = {
      {"+{0} coins", "+150 coins"}, {"{0}{0}", "150150"},   {"{1}", "{1}"},   {"{", "{"},
      {"}", "}"},                   {"{0", "{0"},           {"{x}", "{x}"},   {"{{0}}", "{150}"},
      {"{99999999999}", "{99999999999}"}, {"no placeholder", "no placeholder"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, "150"), c.out) << c.format;
}

// Sets no tables of its own, so the texts come from the files each test loads.
class LocalizationFilesTest : public testsupport::EngineTest {};

TEST_F(LocalizationFilesTest, BrokenFilesAreReportedWithFileAndReason) {
  testsupport::TempFolder folder;
  const auto& dir = folder.Path();
  // One good and one bad term in the same file: the bad one is skipped and the good one must still
  // load.
  std::ofstream(dir / "en.json") << R"({"Level": "Level", "Count": 3})";
  std::ofstream(dir / "de.json") << "{ not json";
  std::ofstream(dir / "es.json") << R"(["a list"])";
  auto& l = Localization::Get();
  l.LoadFromDirectory(dir.string());
  EXPECT_EQ(l.Translate("Level"), "Level");
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "en.json: term \"Count\" skipped: its text must be a string"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "de.json: not valid JSON"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "es.json: the top level must be an object"));
  // No French file was written above, so this is the report for a file that isn't there.
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "fr.json: file missing or unreadable"));
}

TEST_F(LocalizationFilesTest, ShippedTablesHaveEveryTermInEveryLanguage) {
  auto& l = Localization::Get();
  l.LoadFromDirectory(std::string(INKGUARD_CONTENT_DIR) + "/localization");
  EXPECT_EQ(log_.Count(LogLevel::Error, "Localization"), 0) << log_.Dump();
  const char* terms[] = {"MoneyPop", "BoosterPop", "NEM", "Destroy_loc", "Upgrade_loc", "Reroll_loc", "Level"};
  // Asks by language code through Lookup, because Translate would hide a gap by falling back to
  // English.
  for (std::string_view code : Localization::LanguageCodes())
    for (const char* term : terms) EXPECT_TRUE(l.Lookup(code, term).has_value()) << code << " " << term;
}

}  // namespace
