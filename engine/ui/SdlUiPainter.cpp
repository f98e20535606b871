/*
 * Draws the widgets' rectangles, sprites, pictures and text through the SDL renderer, with
 * positions in reference pixels that outputScale turns into output pixels. SetClip hands its
 * rectangle to SDL and also keeps it, because CopyStraight writes into the frame's memory, where
 * SDL's own clip has no effect. DrawPicture tries that direct copy first and goes through an
 * uploaded texture when the copy declines.
 */
#include "engine/ui/SdlUiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TextureCache.h"

namespace engine::ui {
namespace {

SDL_FRect ToSdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.width, r.height}; }

// Colour, alpha and blend mode stay on an SDL texture between draws, so all three are set anew
// here and nothing is left over from the draw before.
void Tint(SDL_Texture* texture, Color tint) {
  const SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace

void SdlUiPainter::SetClip(const std::optional<Rect>& screenRect) {
  if (!screenRect) {
    if (clip_) SDL_RenderSetClipRect(context_.renderer, nullptr);
    clip_.reset();
    return;
  }
  // Whole reference pixels, rounded outward: a row cut at the edge keeps its last visible line.
  const int x0 = static_cast<int>(std::floor(screenRect->x));
  const int y0 = static_cast<int>(std::floor(screenRect->y));
  const int x1 = static_cast<int>(std::ceil(screenRect->x + screenRect->width));
  const int y1 = static_cast<int>(std::ceil(screenRect->y + screenRect->height));
  // An x of 10.4 with a width of 5.2 ends at 15.6 and becomes 10 to 16, six pixels wide. The max
  // keeps a negative size from reaching SDL.
  clip_ = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(context_.renderer, &*clip_);
}

void SdlUiPainter::FillRect(const Rect& screenRect, Color color) {
  const SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawBlendMode(context_.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(context_.renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect r = ToSdl(screenRect);
  SDL_RenderFillRectF(context_.renderer, &r);
}

void SdlUiPainter::DrawSprite(std::string_view sprite, const Rect& screenRect, Color tint) {
  // The cache is asked for the size in output pixels: 40 reference pixels at a scale of 1.5
  // request a texture 60 wide, which then fills the rectangle without being stretched.
  const int w = static_cast<int>(std::lround(screenRect.width * context_.outputScale));
  const int h = static_cast<int>(std::lround(screenRect.height * context_.outputScale));
  // A side that rounds to zero output pixels has nothing to rasterise.
  if (w <= 0 || h <= 0) return;
  SDL_Texture* texture = context_.textures.Get(sprite, w, h);
  if (texture == nullptr) return;
  Tint(texture, tint);
  const SDL_FRect r = ToSdl(screenRect);
  SDL_RenderCopyF(context_.renderer, texture, nullptr, &r);
}

// True means the picture is dealt with, even if clipping left none of it to show. False comes back
// before anything is written, so the caller can still draw it the other way.
bool SdlUiPainter::CopyStraight(const Picture& picture, const Rect& screenRect) {
  SDL_Surface* frame = context_.device.Surface();
  const SDL_Surface* pixels = picture.Pixels();
  // Rows are copied as 4-byte pixels without conversion, so a frame in another format is left to
  // the texture path.
  if (frame == nullptr || pixels == nullptr || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const float scale = context_.outputScale;
  const SDL_Rect box = context_.device.Letterbox();
  // With the letterbox starting at 100, a rectangle at 20 and a scale of 2, the picture starts at
  // output pixel 140.
  const float fx = static_cast<float>(box.x) + screenRect.x * scale;
  const float fy = static_cast<float>(box.y) + screenRect.y * scale;
  const auto x0 = static_cast<int>(std::lround(fx));
  const auto y0 = static_cast<int>(std::lround(fy));
  // Leaves room for float rounding only. A start at 140.3 or a scaled size is refused, since
  // copying rows cannot resample.
  constexpr float kSlack = 0.01f;
  if (std::fabs(fx - static_cast<float>(x0)) > kSlack || std::fabs(fy - static_cast<float>(y0)) > kSlack ||
      std::fabs(screenRect.width * scale - static_cast<float>(pixels->w)) > kSlack ||
      std::fabs(screenRect.height * scale - static_cast<float>(pixels->h)) > kSlack)
    return false;
  // Inside the letterbox, the clip (in output pixels) and the frame.
  int cx0 = std::max({box.x, 0, x0});
  int cy0 = std::max({box.y, 0, y0});
  int cx1 = std::min({box.x + box.w, frame->w, x0 + pixels->w});
  int cy1 = std::min({box.y + box.h, frame->h, y0 + pixels->h});
  // The kept clip is in reference pixels, so it takes the same scale and letterbox offset as the
  // picture.
  if (clip_) {
    cx0 = std::max(cx0, box.x + static_cast<int>(std::lround(static_cast<float>(clip_->x) * scale)));
    cy0 = std::max(cy0, box.y + static_cast<int>(std::lround(static_cast<float>(clip_->y) * scale)));
    cx1 = std::min(cx1, box.x + static_cast<int>(std::lround(static_cast<float>(clip_->x + clip_->w) * scale)));
    cy1 = std::min(cy1, box.y + static_cast<int>(std::lround(static_cast<float>(clip_->y + clip_->h) * scale)));
  }
  SDL_RenderFlush(context_.renderer);  // what SDL has queued lies beneath: it goes first
  if (cx0 >= cx1 || cy0 >= cy1) return true;
  const auto rowBytes = static_cast<std::size_t>(cx1 - cx0) * 4;
  for (int y = cy0; y < cy1; ++y) {
    auto* to = static_cast<Uint8*>(frame->pixels) + y * frame->pitch + cx0 * 4;
    // Skips what was cut off: a picture starting at x -5 in a frame cut at 0 is read from its
    // column 5. Each surface steps by its own pitch, which can be more than its width times four.
    const auto* from = static_cast<const Uint8*>(pixels->pixels) + (y - y0) * pixels->pitch + (cx0 - x0) * 4;
    std::memcpy(to, from, rowBytes);
  }
  return true;
}

void SdlUiPainter::DrawPicture(const Picture& picture, const Rect& screenRect, Color tint) {
  const bool plain = tint.r >= 1.0f && tint.g >= 1.0f && tint.b >= 1.0f && tint.a >= 1.0f;
  // Headless, a picture drawn as it is at its own size is a copy of its rows, written through the
  // cache (SDL's copy writes around it, about three times slower), with no upload at all.
  if (plain && picture.IsOpaque() && CopyStraight(picture, screenRect)) return;
  SDL_Texture* texture = pictures_.Get(context_.textures, picture);
  if (texture == nullptr) return;
  // Turns blending on, so it has to come before the opaque case below turns it off.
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
