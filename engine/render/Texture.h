#pragma once
// A piece of art ready to draw on the path the render device runs: an SDL texture of its renderer
// (SDL's accelerated or software renderer), or the pixels themselves (ARGB8888, straight alpha) for
// the engine's own blitter, which needs no renderer at all. Callers hold it as an opaque handle and
// give it back to the device to draw.

#include <SDL2/SDL.h>

#include <memory>

#include "engine/render/SoftwareBlit.h"

namespace engine {

class Texture {
 public:
  // Takes ownership of either.
  static std::unique_ptr<Texture> OfSdl(SDL_Texture* texture);
  static std::unique_ptr<Texture> OfPixels(SDL_Surface* argbPixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The renderer's texture; null on the engine's own path.
  SDL_Texture* Sdl() const { return sdl_; }
  // The pixels (ARGB8888) on the engine's own path; null on SDL's.
  const SDL_Surface* Pixels() const { return pixels_; }
  // Lets go of the SDL texture without destroying it: its renderer has gone and took it along.
  void Forget() { sdl_ = nullptr; }

  // The engine's path: the art as it shows at width x height pixels, with where its rows hold
  // anything (opaque runs to copy, partly transparent ones to blend): the pixels themselves at
  // their own size, else resampled once (nearest texel at each pixel centre) and kept until
  // another size is asked for. Upright art then costs a copy of rows instead of a texel fetch per
  // pixel. Null pixels when it cannot be made.
  struct Shown {
    const SDL_Surface* pixels = nullptr;
    const LayerRuns* runs = nullptr;
  };
  Shown At(int width, int height) const;

 private:
  Texture() = default;

  SDL_Texture* sdl_ = nullptr;
  SDL_Surface* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  mutable std::unique_ptr<LayerRuns> runs_;
  mutable SDL_Surface* resampled_ = nullptr;
  mutable std::unique_ptr<LayerRuns> resampledRuns_;
};

using TexturePtr = std::unique_ptr<Texture>;

}  // namespace engine
