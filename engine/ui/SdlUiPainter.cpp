#include "engine/ui/SdlUiPainter.h"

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

void SdlUiPainter::DrawSurface(SDL_Surface* surface, const Rect& screenRect, Color tint) {
  if (surface == nullptr) return;
  TexturePtr texture = context_.textures.CreateFromSurface(surface);
  if (texture == nullptr) return;
  Tint(texture.get(), tint);
  const SDL_FRect r = ToSdl(screenRect);
  SDL_RenderCopyF(context_.renderer, texture.get(), nullptr, &r);
}

void SdlUiPainter::DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect, float scale,
                            float alpha) {
  text_.Draw(context_.renderer, context_.textures, text, style, style.fontSize * scale, ToSdl(screenRect),
             context_.outputScale, alpha);
}

}  // namespace engine::ui
