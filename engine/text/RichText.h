#pragma once
// Reads a label's text into runs: plain text and inline sprites. The one tag read is
// <sprite name="Lap"> (quotes optional); any other '<' is plain text, shown as it stands.
// With rich text off the whole text is one plain run.

#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct TextRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;  // the text, or the sprite's name
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, bool richText);

// Content path of a sprite named in a sprite tag: "sprites/<name>.svg".
std::string SpritePath(std::string_view spriteName);

}  // namespace engine::text
