/*
 * Finds art by path and size, reading it from the content folder on the first request and
 * answering from a map afterwards. Get and ArtPixels share KeyOf and LoadSurface but keep their
 * results apart: drawable textures in textures_, plain pixels in pixels_. A path that fails goes
 * into reported_, and later requests that find nothing cached stop there, so a broken file isn't
 * read again every frame until Clear empties the set.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/ContentPath.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Ignores the case of the text only, so the suffix must be given in lower case: "BOX.SVG" matches
// ".svg". The cast matters because tolower is undefined for negative char values.
bool EndsWith(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char a = text[text.size() - suffix.size() + i];
    const char b = suffix[i];
    if (std::tolower(static_cast<unsigned char>(a)) != b) return false;
  }
  return true;
}

// In steps of 8, 1 gives 8, 8 stays 8 and 9 gives 16. Zero or less gives 0, which stands for the
// art's own size.
int RoundUpToStep(int pixels, int step) {
  if (pixels <= 0) return 0;
  pixels = std::min(pixels, TextureCache::kMaxSidePx);
  return ((pixels + step - 1) / step) * step;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {}

TextureCache::Key TextureCache::KeyOf(std::string_view path, int widthPx, int heightPx) {
  // Bitmaps have one size; SVG is rasterised per requested size, in steps.
  const bool svg = EndsWith(path, ".svg");
  // SVG requests at 60 x 60 and 64 x 64 share the 64 x 64 entry, while a bitmap has one entry
  // whatever size is asked.
  return {std::string(path), svg ? RoundUpToStep(widthPx, kSizeStepPx) : 0,
          svg ? RoundUpToStep(heightPx, kSizeStepPx) : 0};
}

void TextureCache::ReportOnce(const std::string& path, const std::string& reason) {
  // insert reports true only for a path that wasn't in the set yet, which is what limits the log
  // to one line per path.
  if (reported_.insert(path).second) Log::Error("Texture " + path + ": " + reason);
}

SurfacePtr TextureCache::LoadSurface(const std::string& path, int widthPx, int heightPx) {
  // Texture paths come from data files: they stay under the content folder, and the file is
  // examined (regular, under the cap) before it is read.
  std::string why;
  const std::optional<std::string> full = ResolveContentPath(contentDir_, path, why);
  if (!full) {
    ReportOnce(path, why);
    return nullptr;
  }
  FileReadResult read = ReadFileCapped(*full, {kMaxFileBytes, true});
  if (!read.Ok()) {
    ReportOnce(path, *full + ": " + read.reason);
    return nullptr;
  }
  const std::string& data = read.text;
  // SDL reads from this memory without copying it, so `read` has to stay alive until the stream is
  // closed.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (rw == nullptr) {
    ReportOnce(path, SDL_GetError());
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  if (EndsWith(path, ".svg"))
    surface = IMG_LoadSizedSVG_RW(rw, widthPx, heightPx);
  else
    surface = IMG_Load_RW(rw, 0);
  // Both loaders leave the stream open (the 0 tells IMG_Load_RW so), hence one close here for
  // success and failure alike.
  SDL_RWclose(rw);
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    if (surface != nullptr) SDL_FreeSurface(surface);
    ReportOnce(path, std::string("cannot decode the image: ") + IMG_GetError());
    return nullptr;
  }
  return SurfacePtr(surface);
}

Texture* TextureCache::Get(std::string_view path, int widthPx, int heightPx) {
  if (path.empty()) return nullptr;
  const Key key = KeyOf(path, widthPx, heightPx);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  const std::string& name = std::get<0>(key);
  // Failures are remembered by path alone, so a file that failed at one size isn't tried at
  // another; sizes already cached are still found above.
  if (reported_.count(name) != 0) return nullptr;
  SurfacePtr surface = LoadSurface(name, std::get<1>(key), std::get<2>(key));
  if (!surface) return nullptr;
  TexturePtr texture = CreateFromSurface(surface.get());
  if (!texture) {
    ReportOnce(name, "cannot make a texture");
    return nullptr;
  }
  // Taken before the move empties `texture`. The map owns the object through a pointer, so this
  // address holds while other entries are added.
  Texture* raw = texture.get();
  textures_.emplace(key, std::move(texture));
  return raw;
}

const SDL_Surface* TextureCache::ArtPixels(std::string_view path, int widthPx, int heightPx) {
  // Without a renderer the textures are ARGB8888 pixels already, so Get's copy is shared and
  // pixels_ stays empty.
  if (renderer_ == nullptr) {
    const Texture* texture = Get(path, widthPx, heightPx);
    return texture != nullptr ? texture->Pixels() : nullptr;
  }
  if (path.empty()) return nullptr;
  const Key key = KeyOf(path, widthPx, heightPx);
  if (auto it = pixels_.find(key); it != pixels_.end()) return it->second.get();
  const std::string& name = std::get<0>(key);
  if (reported_.count(name) != 0) return nullptr;
  SurfacePtr surface = LoadSurface(name, std::get<1>(key), std::get<2>(key));
  if (!surface) return nullptr;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) {
    ReportOnce(name, std::string("cannot convert the pixels: ") + SDL_GetError());
    return nullptr;
  }
  return pixels_.emplace(key, std::move(argb)).first->second.get();
}

bool TextureCache::NaturalSize(std::string_view path, int& widthPx, int& heightPx) {
  // For an SVG the 0 x 0 request loads and caches a texture at the document's size, separate from
  // the sized ones.
  const Texture* texture = Get(path, 0, 0);
  if (texture == nullptr) return false;
  widthPx = texture->Width();
  heightPx = texture->Height();
  return true;
}

Texture* TextureCache::White() {
  if (!white_) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFFu);
    white_ = CreateFromSurface(surface.get());
  }
  return white_.get();
}

TexturePtr TextureCache::CreateFromSurface(SDL_Surface* surface) const {
  if (surface == nullptr) return nullptr;
  if (renderer_ == nullptr) {
    // The conversion makes a new surface, which the Texture takes over; the one passed in remains
    // the caller's to free.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (pixels == nullptr) {
      Log::Error(std::string("Cannot convert pixels for drawing: ") + SDL_GetError());
      return nullptr;
    }
    return Texture::OfPixels(pixels);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture == nullptr) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return Texture::OfSdl(texture);
}

// Pointers handed out earlier by Get, ArtPixels and White dangle after this. Emptying reported_
// gives failed paths another try.
void TextureCache::Clear() {
  pixels_.clear();
  textures_.clear();
  reported_.clear();
  white_.reset();
}

}  // namespace engine
