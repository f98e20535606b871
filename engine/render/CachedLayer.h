#pragma once
// A picture in output pixels that something drew once (premultiplied ARGB8888), laid over each
// frame from there until what it shows changes: a sprite shape is rasterised into one and redrawn
// only when its outline, profile, art or place on screen changes. The engine's path lays the
// pixels over the frame, copying the opaque runs; SDL's paths upload the picture once as a texture.

#include <SDL2/SDL.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/Texture.h"

namespace engine {

class CachedLayer {
 public:
  // Starts a new picture of width x height output pixels, fully transparent, whose top-left corner
  // lands at `at`; answers its pixels to draw into, or null (logged) when it cannot be made.
  SDL_Surface* Begin(int width, int height, SDL_Point at);
  // Done drawing: works out where the picture holds anything.
  void End();
  // Forgets the picture (nothing to show).
  void Clear();
  bool Empty() const { return !pixels_; }

  void Draw(RenderDevice& device);

  const SDL_Surface* Pixels() const { return pixels_.get(); }
  SDL_Point At() const { return at_; }

 private:
  SurfacePtr pixels_;
  LayerRuns runs_;
  SDL_Point at_{0, 0};
  // SDL's paths: the picture as a texture of the device that drew it.
  TexturePtr upload_;
  const RenderDevice* uploadedTo_ = nullptr;
};

}  // namespace engine
