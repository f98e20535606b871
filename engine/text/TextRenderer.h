#pragma once
// Sets rich text with SDL2_ttf and a DejaVu font (Latin, Greek and Cyrillic): lays out the runs
// in lines inside a rectangle (word wrap, alignment), sizes inline sprites to the line, and draws
// text segments from a cache of textures rasterised in the text's colour (tinting at draw time
// would send every glyph through the renderer's slow colour-modulating path); only alpha is
// applied at draw time.

#include <SDL2/SDL.h>

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class TextureCache;
}

namespace engine::text {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextRenderer {
 public:
  explicit TextRenderer(std::string fontPath = kDefaultFontPath);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool IsReady() const { return ready_; }

  // Lays out text at a pixel font size inside a box maxWidth pixels wide (no limit with <= 0),
  // aligned horizontally within that width.
  TextLayout Layout(std::string_view text, const TextStyle& style, int pixelSize, float maxWidth);

  // Draws text through the device inside a rectangle of reference pixels; outputScale is output
  // pixels per reference pixel (glyphs are rasterised at output size). With a cache the layout is
  // taken from it while it still fits, else made and kept there.
  void Draw(RenderDevice& device, TextureCache& textures, std::string_view text, const TextStyle& style,
            float fontSizeReferencePx, const SDL_FRect& rect, float outputScale, float alpha,
            LayoutCache* cache = nullptr);

  std::size_t CachedTextures() const { return cache_.size(); }
  // How many layouts were made in all.
  std::size_t LayoutsMade() const { return layoutsMade_; }
  // Drops the cached textures without destroying SDL's: for when their renderer is already gone
  // (it destroyed them with itself).
  void Forget();
  // Destroys the cached textures.
  void Clear();

 private:
  TTF_Font* Font(int pixelSize);
  float Measure(TTF_Font* font, const std::string& text);
  const Texture* Segment(TextureCache& textures, TTF_Font* font, int pixelSize, const std::string& text, SDL_Color color,
                       int& w, int& h);

  std::string fontPath_;
  bool ready_ = false;
  bool reportedFont_ = false;
  std::map<int, TTF_Font*> fonts_;
  using Key = std::tuple<std::string, int, Uint32>;  // text, pixel size, colour (RGB)
  struct Entry {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    std::list<Key>::iterator age;
  };
  std::map<Key, Entry> cache_;
  std::size_t layoutsMade_ = 0;
  std::list<Key> ages_;  // least recently used first
  static constexpr std::size_t kMaxCachedTextures = 512;
};

}  // namespace engine::text
