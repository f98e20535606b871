#pragma once
// The painter over the render device: plain rectangles, sprites from the texture cache
// (rasterised at the size they show), pictures from their uploads and rich text.

#include <SDL2/SDL.h>

#include "engine/render/RenderSystem.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/PictureUploads.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

class SdlUiPainter : public UiPainter {
 public:
  SdlUiPainter(RenderContext& context, text::TextRenderer& text, PictureUploads& pictures)
      : context_(context), text_(text), pictures_(pictures) {}
  // Drawing after the painter is uncut again.
  ~SdlUiPainter() override { SetClip(std::nullopt); }

  void SetClip(const std::optional<Rect>& screenRect) override;
  void FillRect(const Rect& screenRect, Color color) override;
  void DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) override;
  void DrawPicture(const Picture& picture, const Rect& screenRect, Color tint) override;
  void DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect, float scale, float alpha,
                text::LayoutCache* cache) override;

 private:
  // Headless: an opaque picture shown at its own size, copied straight into the frame; false
  // when it is not that case.
  bool CopyStraight(const Picture& picture, const Rect& screenRect);

  RenderContext& context_;
  text::TextRenderer& text_;
  PictureUploads& pictures_;
  std::optional<SDL_Rect> clip_;  // reference pixels, as SDL has it
};

}  // namespace engine::ui
