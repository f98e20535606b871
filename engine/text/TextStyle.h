#pragma once
// How a label's text is set: size in canvas units, colour, alignment inside the label's
// rectangle, word wrapping, and whether rich-text tags are read or shown as they stand.

#include "engine/core/Math.h"

namespace engine::text {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 36.0f;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wordWrap = true;
  bool richText = true;
};

}  // namespace engine::text
