#pragma once
// The render device's copies of the pictures that raw images show on SDL's paths (the engine's own
// path draws a picture's pixels as they are): one texture per picture version, made the first time
// it is drawn and kept while it is drawn. A frame that no longer
// draws a version (the picture changed, was destroyed or is not shown any more) frees its texture
// at its end.

#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/Picture.h"
#include "engine/render/RenderDevice.h"

namespace engine {
class TextureCache;
}

namespace engine::ui {

class PictureUploads {
 public:
  // The texture of the picture as it is now; null (logged by the cache) when it cannot be made.
  const Texture* Get(TextureCache& textures, const Picture& picture);
  // Frees the textures that no draw asked for since the last call.
  void EndFrame();
  // Drops the textures without destroying SDL's: for when their renderer is already gone.
  void Forget();
  void Clear() { entries_.clear(); }

  std::size_t Count() const { return entries_.size(); }
  // How many uploads were made in all.
  std::size_t Uploads() const { return uploads_; }

 private:
  struct Entry {
    TexturePtr texture;
    bool used = true;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::size_t uploads_ = 0;
};

}  // namespace engine::ui
