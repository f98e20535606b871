#include "engine/ui/DeviceUiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"

namespace engine::ui {
namespace {

SDL_FRect ToSdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.width, r.height}; }

}  // namespace

void DeviceUiPainter::SetClip(const std::optional<Rect>& screenRect) {
  if (!screenRect) {
    context_.device.SetClip(std::nullopt);
    return;
  }
  // Whole reference pixels, rounded outward: a row cut at the edge keeps its last visible line.
  const int x0 = static_cast<int>(std::floor(screenRect->x));
  const int y0 = static_cast<int>(std::floor(screenRect->y));
  const int x1 = static_cast<int>(std::ceil(screenRect->x + screenRect->width));
  const int y1 = static_cast<int>(std::ceil(screenRect->y + screenRect->height));
  context_.device.SetClip(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void DeviceUiPainter::FillRect(const Rect& screenRect, Color color) {
  context_.device.DrawArtRect(nullptr, ToSdl(screenRect), ToSdlColor(color));
}

void DeviceUiPainter::DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) {
  const int w = static_cast<int>(std::lround(screenRect.width * context_.outputScale));
  const int h = static_cast<int>(std::lround(screenRect.height * context_.outputScale));
  if (w <= 0 || h <= 0) return;
  const Texture* texture = context_.textures.Get(sprite, w, h);
  if (texture == nullptr) return;
  context_.device.DrawArtRect(texture, ToSdl(screenRect), ToSdlColor(tint));
}

void DeviceUiPainter::DrawPicture(const Picture& picture, const Rect& screenRect, Color tint) {
  if (picture.IsDestroyed()) return;
  // The engine's path draws the picture's own pixels: no upload at all, and an opaque one shown at
  // its own size is a copy of its rows.
  if (context_.device.DrawPixels(picture.Pixels(), ToSdl(screenRect), ToSdlColor(tint), picture.IsOpaque())) return;
  const Texture* texture = pictures_.Get(context_.textures, picture);
  if (texture == nullptr) return;
  context_.device.DrawArtRect(texture, ToSdl(screenRect), ToSdlColor(tint));
}

void DeviceUiPainter::DrawText(std::string_view text, const text::TextStyle& style, const Rect& screenRect,
                               float scale, float alpha, text::LayoutCache* cache) {
  text_.Draw(context_.device, context_.textures, text, style, style.fontSize * scale, ToSdl(screenRect),
             context_.outputScale, alpha, cache);
}

}  // namespace engine::ui
