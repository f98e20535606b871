#pragma once
// The painter over the render device, on whichever path it draws: plain rectangles, sprites from
// the texture cache (rasterised at the size they show), pictures and rich text. On the engine's
// software path pictures are drawn straight from their pixels; on SDL's paths from their uploads.

#include <SDL2/SDL.h>

#include "engine/render/RenderSystem.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/PictureUploads.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

class DeviceUiPainter : public UiPainter {
 public:
  DeviceUiPainter(RenderContext& context, text::TextRenderer& text, PictureUploads& pictures)
      : context_(context), text_(text), pictures_(pictures) {}
  // Drawing after the painter is uncut again.
  ~DeviceUiPainter() override { SetClip(std::nullopt); }

  void SetClip(const std::optional<Rect>& screenRect) override;
  void FillRect(const Rect& screenRect, Color color) override;
  void DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) override;
  void DrawPicture(const Picture& picture, const Rect& screenRect, Color tint) override;
  void DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect, float scale, float alpha,
                text::LayoutCache* cache) override;

 private:
  RenderContext& context_;
  text::TextRenderer& text_;
  PictureUploads& pictures_;
};

}  // namespace engine::ui
