#pragma once
// A text laid out in lines: its pieces in pixels from the block's top-left corner, and the cache
// a label keeps of it between frames.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/text/TextStyle.h"

namespace engine::text {

// One laid-out piece: a text segment or a sprite, in pixels from the block's top-left corner.
struct LaidOutItem {
  TextRun::Kind kind = TextRun::Kind::Text;
  std::string text;  // segment text or sprite name
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

struct TextLayout {
  std::vector<LaidOutItem> items;
  float width = 0.0f;
  float height = 0.0f;
};

// A label's layout kept between frames: the text is laid out again only when its text, its
// layout style, the pixel size, the box's width or the language has changed.
struct LayoutCache {
  bool valid = false;
  std::string text;
  TextStyle style;
  int pixelSize = 0;
  float maxWidth = 0.0f;
  std::uint64_t language = 0;
  TextLayout layout;
};

}  // namespace engine::text
