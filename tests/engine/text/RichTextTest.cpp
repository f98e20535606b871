/*
 * Checks how a string is split into runs of text, sprites and line breaks, and how a sprite name
 * becomes a file path.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

using engine::text::ParseRichText;
using engine::text::TextRun;
using Kind = engine::text::TextRun::Kind;

namespace {

struct ParseCase {
  const char* input;
  bool rich;
  std::vector<TextRun> runs;
};

TEST(RichText, SpriteTagPlainTextAndPlainMode) {
  // The name may stand in double quotes, single quotes or none. A tag that is unknown, unclosed or
  // nameless stays in the text as written, spaces beside a tag are kept, and an empty string gives
  // no runs at all.
  const ParseCase cases[] = {
      {"150 <sprite name=\"Lap\">", true, {{Kind::Text, "150 "}, {Kind::Sprite, "Lap"}}},
      {"150<sprite name=Lap>", true, {{Kind::Text, "150"}, {Kind::Sprite, "Lap"}}},
      {"<sprite name='Lap'> x", true, {{Kind::Sprite, "Lap"}, {Kind::Text, " x"}}},
      {"a < b and <b>bold</b>", true, {{Kind::Text, "a < b and <b>bold</b>"}}},
      {"<sprite name=\"Lap\"", true, {{Kind::Text, "<sprite name=\"Lap\""}}},
      {"<sprite>", true, {{Kind::Text, "<sprite>"}}},
      {"150 <sprite name=\"Lap\">", false, {{Kind::Text, "150 <sprite name=\"Lap\">"}}},
      {"one\ntwo", true, {{Kind::Text, "one"}, {Kind::LineBreak, ""}, {Kind::Text, "two"}}},
      {"Ελλάδα Россия", true, {{Kind::Text, "Ελλάδα Россия"}}},
      {"", true, {}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseRichText(c.input, c.rich), c.runs) << c.input;
}

TEST(RichText, SpritePath) { EXPECT_EQ(engine::text::SpritePath("Lap"), "sprites/Lap.svg"); }

}  // namespace
