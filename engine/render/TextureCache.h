#pragma once
// Textures by content path. SVG art is rasterised at the pixel size it will show at (so it stays
// sharp at any window size); PNG art loads at its own size. A missing or broken file is logged
// once, naming the file, and answers null: whoever draws it draws nothing.
//
// Font rendering (SDL2_ttf) lives with the UI: it makes textures through CreateFromSurface.

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/RenderDevice.h"

namespace engine {

class TextureCache {
 public:
  // With keepPixels the cache also keeps each art texture's pixels (ARGB8888) for drawing straight
  // into a software target (see SoftwareBlit.h).
  TextureCache(SDL_Renderer* renderer, std::string contentDir, bool keepPixels = false);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a content path ("art/box.svg") at widthPx x heightPx output pixels; 0 for
  // either uses the art's own size (keeping the aspect ratio when one is given). Paths are under
  // the content folder: absolute ones and ones leaving it are refused (logged once, null). SVG sizes are
  // rounded up to a multiple of kSizeStepPx so that a scaling object does not rasterise each frame.
  // Owned by the cache; valid until Clear() or the cache's end.
  SDL_Texture* Get(std::string_view path, int widthPx = 0, int heightPx = 0);
  // The art's own size in pixels (SVG: its document size); false when it cannot be loaded.
  bool NaturalSize(std::string_view path, int& widthPx, int& heightPx);
  // A 1x1 opaque white texture: untextured geometry draws with it and takes its colour from the
  // vertices.
  SDL_Texture* White();
  // A texture from a surface (the surface stays the caller's), alpha-blended; null (logged) on failure.
  TexturePtr CreateFromSurface(SDL_Surface* surface) const;
  // The kept pixels of a texture from Get(), or null (not kept, or not from Get).
  SDL_Surface* Pixels(SDL_Texture* texture) const;
  SDL_Renderer* Renderer() const { return renderer_; }
  const std::string& ContentDir() const { return contentDir_; }

  void Clear();
  std::size_t Size() const { return textures_.size(); }

  static constexpr int kSizeStepPx = 8;
  // Asked sizes are capped here: a sprite authored a kilometre wide must not rasterise a
  // gigapixel texture.
  static constexpr int kMaxSidePx = 4096;
  // Art files larger than this are refused before they are read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

 private:
  SurfacePtr LoadSurface(const std::string& path, int widthPx, int heightPx);
  void ReportOnce(const std::string& path, const std::string& reason);

  SDL_Renderer* renderer_;
  std::string contentDir_;
  std::map<std::tuple<std::string, int, int>, TexturePtr> textures_;
  std::set<std::string> reported_;
  TexturePtr white_;
  bool keepPixels_;
  std::map<SDL_Texture*, SurfacePtr> pixels_;
};

}  // namespace engine
