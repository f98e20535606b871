#pragma once
// Textures by content path. SVG art is rasterised at the pixel size it will show at (so it stays
// sharp at any window size); PNG art loads at its own size. A missing or broken file is logged
// once, naming the file, and answers null: whoever draws it draws nothing.
//
// The textures are made for the path the device draws on: SDL textures of its renderer, or, with
// no renderer (the engine's own software path), the pixels themselves.
//
// Font rendering (SDL2_ttf) lives with the UI: it makes textures through CreateFromSurface.

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
 public:
  // A null renderer makes pixel textures for the engine's own blitter (see SoftwareBlit.h).
  TextureCache(SDL_Renderer* renderer, std::string contentDir);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a content path ("art/box.svg") at widthPx x heightPx output pixels; 0 for
  // either uses the art's own size (keeping the aspect ratio when one is given). Paths are under
  // the content folder: absolute ones and ones leaving it are refused (logged once, null). SVG sizes are
  // rounded up to a multiple of kSizeStepPx so that a scaling object does not rasterise each frame.
  // Owned by the cache; valid until Clear() or the cache's end.
  Texture* Get(std::string_view path, int widthPx = 0, int heightPx = 0);
  // The same art as ARGB8888 pixels, on either path, for whoever rasterises with it on the CPU
  // (sprite shapes); null when it cannot be loaded. Owned by the cache, like Get's textures.
  const SDL_Surface* ArtPixels(std::string_view path, int widthPx = 0, int heightPx = 0);
  // The art's own size in pixels (SVG: its document size); false when it cannot be loaded.
  bool NaturalSize(std::string_view path, int& widthPx, int& heightPx);
  // A 1x1 opaque white texture: untextured geometry draws with it and takes its colour from the
  // vertices.
  Texture* White();
  // A texture from a surface (the surface stays the caller's), alpha-blended; null (logged) on failure.
  TexturePtr CreateFromSurface(SDL_Surface* surface) const;
  // Null on the engine's own software path.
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
  using Key = std::tuple<std::string, int, int>;
  // The cache key of a request: SVG sizes in steps, bitmaps at their own size.
  static Key KeyOf(std::string_view path, int widthPx, int heightPx);
  SurfacePtr LoadSurface(const std::string& path, int widthPx, int heightPx);
  void ReportOnce(const std::string& path, const std::string& reason);

  SDL_Renderer* renderer_;
  std::string contentDir_;
  std::map<Key, TexturePtr> textures_;
  // ArtPixels' surfaces where the textures are SDL's.
  std::map<Key, SurfacePtr> pixels_;
  std::set<std::string> reported_;
  TexturePtr white_;
};

}  // namespace engine
