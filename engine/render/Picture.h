#pragma once
// Pixels made at run time (a record picture, a frame read back from the screen), held in memory
// as ARGB8888. A raw image shows one; it can be encoded as PNG. The picture belongs to whoever made
// it: Destroy frees its pixels at once, and everyone still holding it then sees an empty picture
// (no size, nothing to draw or encode) instead of freed memory.
//
// Each change of the pixels (made through Pixels() and announced with MarkChanged) gives the
// picture a new version; versions are unique in the process, so whatever keeps an upload of the
// picture knows when it is out of date.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class Picture {
 public:
  // A transparent picture of that size; null (logged) for a size that is not positive or too big.
  static std::shared_ptr<Picture> Create(int width, int height);
  // Takes the pixels of a surface (converted to ARGB8888); null (logged) when there are none.
  static std::shared_ptr<Picture> FromSurface(SurfacePtr surface);

  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return pixels_ != nullptr ? pixels_->w : 0; }
  int Height() const { return pixels_ != nullptr ? pixels_->h : 0; }
  bool IsDestroyed() const { return pixels_ == nullptr; }
  // The pixels to read or write; null once destroyed. Call MarkChanged after writing.
  SDL_Surface* Pixels() const { return pixels_.get(); }
  void MarkChanged();
  std::uint64_t Version() const { return version_; }
  // Every pixel fully opaque (such a picture needs no blending); false once destroyed.
  bool IsOpaque() const;

  // Frees the pixels now.
  void Destroy();

  // The picture as a PNG file's bytes; nothing, with the reason in `error`, for a destroyed
  // picture or a failed encoding.
  std::optional<std::vector<std::uint8_t>> EncodePng(std::string& error) const;

 private:
  explicit Picture(SurfacePtr pixels);

  SurfacePtr pixels_;
  std::uint64_t version_;
  mutable std::uint64_t opaqueVersion_ = 0;  // the version IsOpaque last looked at
  mutable bool opaque_ = false;
};

}  // namespace engine
