#pragma once
// The painter over the render device: plain rectangles, sprites from the texture cache
// (rasterised at the size they show), raw pixel surfaces and rich text.

#include <SDL2/SDL.h>

#include "engine/render/RenderSystem.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

class SdlUiPainter : public UiPainter {
 public:
  SdlUiPainter(RenderContext& context, text::TextRenderer& text) : context_(context), text_(text) {}

  void FillRect(const Rect& screenRect, Color color) override;
  void DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) override;
  void DrawSurface(SDL_Surface* surface, const Rect& screenRect, Color tint) override;
  void DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect, float scale,
                float alpha) override;

 private:
  RenderContext& context_;
  text::TextRenderer& text_;
};

}  // namespace engine::ui
