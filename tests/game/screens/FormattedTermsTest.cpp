/*
 * Loads the shipped localization files, formats each term of the table with marker arguments and
 * searches the result, so a translation fails if it loses an argument or uses a number beyond
 * those supplied.
 */
#include "game/screens/FormattedTerms.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "support/EngineTest.h"

namespace {

class FormattedTermsTest : public testsupport::EngineTest {};

// Each formatted term, in every shipped language, takes every argument it is given and leaves no
// placeholder that nothing fills.
TEST_F(FormattedTermsTest, EveryLanguageCarriesEachPlaceholder) {
  auto& l = engine::Localization::Get();
  l.LoadFromDirectory(std::string(INKGUARD_CONTENT_DIR) + "/localization");
  const std::regex placeholder(R"(\{[0-9]+\})");
  for (const game::FormattedTerm& f : game::kFormattedTerms) {
    std::vector<std::string> args;
    // A term with two arguments gets arg0 and arg1 in angle brackets, so a failure names the one
    // that was dropped.
    for (int i = 0; i < f.arguments; ++i) args.push_back("<arg" + std::to_string(i) + ">");
    for (std::string_view code : engine::Localization::LanguageCodes()) {
      const auto text = l.Lookup(code, f.term);
      // Ends the test at a missing term, because the text is dereferenced right after.
      ASSERT_TRUE(text.has_value()) << code << ": no \"" << f.term << "\"";
      const std::string filled = engine::FormatText(*text, args);
      for (const std::string& arg : args)
        EXPECT_NE(filled.find(arg), std::string::npos)
            << code << " \"" << f.term << "\" drops " << arg << ": " << *text;
      EXPECT_FALSE(std::regex_search(filled, placeholder)) << code << " \"" << f.term << "\" has a stray placeholder";
    }
  }
}

}  // namespace
