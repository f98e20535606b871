#include "engine/ui/SdlUiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"

namespace engine::ui {
namespace {

SDL_FRect ToSdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.width, r.height}; }

void Tint(SDL_Texture* texture, Color tint) {
  const SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace

void SdlUiPainter::SetClip(const std::optional<Rect>& screenRect) {
  if (!screenRect) {
    if (clipped_) SDL_RenderSetClipRect(context_.renderer, nullptr);
    clipped_ = false;
    return;
  }
  // Whole reference pixels, rounded outward: a row cut at the edge keeps its last visible line.
  const int x0 = static_cast<int>(std::floor(screenRect->x));
  const int y0 = static_cast<int>(std::floor(screenRect->y));
  const int x1 = static_cast<int>(std::ceil(screenRect->x + screenRect->width));
  const int y1 = static_cast<int>(std::ceil(screenRect->y + screenRect->height));
  const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(context_.renderer, &r);
  clipped_ = true;
}

void SdlUiPainter::FillRect(const Rect& screenRect, Color color) {
  const SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawBlendMode(context_.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(context_.renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect r = ToSdl(screenRect);
  SDL_RenderFillRectF(context_.renderer, &r);
}

void SdlUiPainter::DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) {
  const int w = static_cast<int>(std::lround(screenRect.width * context_.outputScale));
  const int h = static_cast<int>(std::lround(screenRect.height * context_.outputScale));
  if (w <= 0 || h <= 0) return;
  SDL_Texture* texture = context_.textures.Get(sprite, w, h);
  if (texture == nullptr) return;
  Tint(texture, tint);
  const SDL_FRect r = ToSdl(screenRect);
  SDL_RenderCopyF(context_.renderer, texture, nullptr, &r);
}

void SdlUiPainter::DrawPicture(const Picture& picture, const Rect& screenRect, Color tint) {
  SDL_Texture* texture = pictures_.Get(context_.textures, picture);
  if (texture == nullptr) return;
  Tint(texture, tint);
  // An opaque picture drawn without transparency is a plain copy, far cheaper than blending.
  if (tint.a >= 1.0f && picture.IsOpaque()) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_FRect r = ToSdl(screenRect);
  SDL_RenderCopyF(context_.renderer, texture, nullptr, &r);
}

void SdlUiPainter::DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect, float scale,
                            float alpha, text::LayoutCache* cache) {
  text_.Draw(context_.renderer, context_.textures, text, style, style.fontSize * scale, ToSdl(screenRect),
             context_.outputScale, alpha, cache);
}

}  // namespace engine::ui
