#pragma once
// A rich-text label: plain text with inline sprites (<sprite name="Lap">), or, with rich text
// off, the text exactly as it stands. It keeps its layout between frames; the painter lays it out
// again when the text, the size or the language changes.

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class TextLabel : public Graphic {
 public:
  TextLabel() { SetColor(style_.color); SetRaycastTarget(false); }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float FontSize() const { return style_.fontSize; }
  void SetFontSize(float size) { style_.fontSize = size; }
  bool RichText() const { return style_.richText; }
  void SetRichText(bool rich) { style_.richText = rich; }
  void SetAlignment(text::HorizontalAlign h, text::VerticalAlign v) { style_.horizontal = h; style_.vertical = v; }
  void SetWordWrap(bool wrap) { style_.wordWrap = wrap; }
  // The style with the label's colour in it.
  text::TextStyle Style() const {
    text::TextStyle s = style_;
    s.color = GetColor();
    return s;
  }

  void Draw(UiPainter& painter, float groupAlpha) override;

 private:
  std::string text_;
  text::TextStyle style_;
  text::LayoutCache layout_;
};

}  // namespace engine::ui
