/*
 * Caches textures by picture version: Get marks the entry it returns, and EndFrame erases the
 * unmarked ones, then clears the marks for the next frame.
 */
#include "engine/ui/PictureUploads.h"

#include "engine/render/TextureCache.h"

namespace engine::ui {

const Texture* PictureUploads::Get(TextureCache& textures, const Picture& picture) {
  if (picture.IsDestroyed()) return nullptr;
  auto it = entries_.find(picture.Version());
  if (it == entries_.end()) {
    TexturePtr texture = textures.CreateFromSurface(picture.Pixels());
    // A failure is not stored, so the next draw tries again.
    if (texture == nullptr) return nullptr;
    ++uploads_;
    it = entries_.emplace(picture.Version(), Entry{std::move(texture), true}).first;
  }
  it->second.used = true;
  return it->second.texture.get();
}

void PictureUploads::EndFrame() {
  std::erase_if(entries_, [](const auto& e) { return !e.second.used; });
  for (auto& [version, entry] : entries_) entry.used = false;
}

void PictureUploads::Forget() {
  // Has to happen before the map is cleared, which destroys the entries.
  for (auto& [version, entry] : entries_)
    if (entry.texture) entry.texture->Forget();
  entries_.clear();
}

}  // namespace engine::ui
