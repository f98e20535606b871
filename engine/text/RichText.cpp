/*
 * Splits a label's text into runs in one pass from left to right. ParseRichText looks for a sprite
 * tag at each '<', hands the plain stretch before it to AppendText, and adds a run for the sprite.
 * What ReadSpriteTag refuses simply stays in the plain stretch.
 */
#include "engine/text/RichText.h"

namespace engine::text {
namespace {

void AppendText(std::vector<TextRun>& runs, std::string_view piece) {
  // Line breaks become runs of their own so that layout can start new lines.
  std::size_t start = 0;
  // Goes one step past the end so that the last piece is added like the others. "a\nb" gives text,
  // break, text; "\n\n" gives two breaks and no empty text runs.
  for (std::size_t i = 0; i <= piece.size(); ++i) {
    if (i == piece.size() || piece[i] == '\n') {
      if (i > start) {
        if (!runs.empty() && runs.back().kind == TextRun::Kind::Text) runs.back().text += piece.substr(start, i - start);
        else runs.push_back({TextRun::Kind::Text, std::string(piece.substr(start, i - start))});
      }
      if (i < piece.size()) runs.push_back({TextRun::Kind::LineBreak, {}});
      start = i + 1;
    }
  }
}

// Reads <sprite name="X"> at the start of s; answers the name and the tag's length.
bool ReadSpriteTag(std::string_view s, std::string& name, std::size_t& length) {
  constexpr std::string_view kOpen = "<sprite";
  if (s.substr(0, kOpen.size()) != kOpen) return false;
  const std::size_t close = s.find('>');
  if (close == std::string_view::npos) return false;
  std::string_view body = s.substr(kOpen.size(), close - kOpen.size());
  const std::size_t namePos = body.find("name=");
  if (namePos == std::string_view::npos || body.substr(0, namePos).find_first_not_of(' ') != std::string_view::npos)
    return false;
  std::string_view value = body.substr(namePos + 5);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  // Also refuses anything after the name: in name="Lap" size=2 the value ends in 2, so its quotes
  // are not stripped and are found here.
  if (value.empty() || value.find_first_of("\"' <") != std::string_view::npos) return false;
  name = std::string(value);
  length = close + 1;
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
  std::vector<TextRun> runs;
  if (!richText) {
    AppendText(runs, text);
    return runs;
  }
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string name;
    std::size_t length = 0;
    if (text[i] == '<' && ReadSpriteTag(text.substr(i), name, length)) {
      AppendText(runs, text.substr(plainStart, i - plainStart));
      runs.push_back({TextRun::Kind::Sprite, std::move(name)});
      i += length;
      plainStart = i;
      continue;
    }
    ++i;
  }
  // Adds what follows the last tag, or the whole text if there was none; an empty rest adds no
  // run.
  AppendText(runs, text.substr(plainStart));
  return runs;
}

std::string SpritePath(std::string_view spriteName) { return "sprites/" + std::string(spriteName) + ".svg"; }

}  // namespace engine::text
