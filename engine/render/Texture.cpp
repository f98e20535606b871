/*
 * Holds art as either an SDL texture or a pixel surface, and frees whichever it holds when it is
 * destroyed. For pixels, At hands out the art at a requested size with its runs, worked out on
 * first use. A single resampled size is kept, so asking for a different one frees the surface and
 * runs an earlier call returned.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

std::unique_ptr<Texture> Texture::OfSdl(SDL_Texture* texture) {
  if (texture == nullptr) return nullptr;
  std::unique_ptr<Texture> t(new Texture());
  t->sdl_ = texture;
  SDL_QueryTexture(texture, nullptr, nullptr, &t->width_, &t->height_);
  return t;
}

std::unique_ptr<Texture> Texture::OfPixels(SDL_Surface* argbPixels) {
  if (argbPixels == nullptr) return nullptr;
  std::unique_ptr<Texture> t(new Texture());
  t->pixels_ = argbPixels;
  t->width_ = argbPixels->w;
  t->height_ = argbPixels->h;
  return t;
}

Texture::~Texture() {
  if (sdl_ != nullptr) SDL_DestroyTexture(sdl_);
  if (pixels_ != nullptr) SDL_FreeSurface(pixels_);
  if (resampled_ != nullptr) SDL_FreeSurface(resampled_);
}

Texture::Shown Texture::At(int width, int height) const {
  if (pixels_ == nullptr || pixels_->format->format != SDL_PIXELFORMAT_ARGB8888 || width <= 0 || height <= 0)
    return {};
  if (width == width_ && height == height_) {
    if (!runs_) runs_ = std::make_unique<LayerRuns>(LayerRuns::Of(pixels_));
    return {pixels_, runs_.get()};
  }
  if (resampled_ != nullptr && resampled_->w == width && resampled_->h == height)
    return {resampled_, resampledRuns_.get()};
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return {};
  std::vector<int> columns(static_cast<std::size_t>(width));
  // Integer form of the nearest texel at a pixel's centre: 5 columns shown in 3 gives 5/6, 15/6
  // and 25/6, so texels 0, 2 and 4. The table is worked out once and serves every row.
  for (int x = 0; x < width; ++x)
    columns[static_cast<std::size_t>(x)] =
        std::min(width_ - 1, static_cast<int>((static_cast<std::int64_t>(2 * x + 1) * width_) / (2 * width)));
  for (int y = 0; y < height; ++y) {
    const int from = std::min(height_ - 1, static_cast<int>((static_cast<std::int64_t>(2 * y + 1) * height_) / (2 * height)));
    const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels_->pixels) + from * pixels_->pitch);
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < width; ++x) row[x] = source[columns[static_cast<std::size_t>(x)]];
  }
  // The old copy goes only once the new one is complete, so a failed allocation above leaves it
  // usable.
  if (resampled_ != nullptr) SDL_FreeSurface(resampled_);
  resampled_ = out;
  resampledRuns_ = std::make_unique<LayerRuns>(LayerRuns::Of(resampled_));
  return {resampled_, resampledRuns_.get()};
}

}  // namespace engine
