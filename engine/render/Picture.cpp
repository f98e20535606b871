/*
 * Holds run-time pixels in one surface format and stamps each announced change with a fresh
 * number. Create and FromSurface both end in the private constructor, so a new picture starts with
 * an ARGB8888 surface. MarkChanged takes a new version, which makes IsOpaque scan again at its
 * next call. EncodePng writes through a small SDL stream into a byte vector.
 */
#include "engine/render/Picture.h"

#include <SDL2/SDL_image.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine {
namespace {

// Relaxed order is enough, as only uniqueness counts. Numbering starts at 1, which leaves 0 in
// opaqueVersion_ to mean that nothing was scanned yet.
std::uint64_t NextVersion() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// A write-only SDL stream that appends to a byte vector, so the PNG writer needs no file.
struct VectorStream {
  // The stream keeps only a pointer to the vector, so the vector must outlive it; closing frees
  // the stream and leaves the bytes.
  static SDL_RWops* Open(std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(Bytes(self).size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
      // The writer only asks where it is; it never moves back.
      const auto size = static_cast<Sint64>(Bytes(self).size());
      if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
      return SDL_SetError("a PNG being written cannot be moved in");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
      const auto* p = static_cast<const std::uint8_t*>(data);
      Bytes(self).insert(Bytes(self).end(), p, p + size * count);
      // SDL wants the number of objects written, not of bytes: 10 objects of 4 bytes append 40
      // bytes and answer 10.
      return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
      SDL_FreeRW(self);
      return 0;
    };
    return rw;
  }
  static std::vector<std::uint8_t>& Bytes(SDL_RWops* rw) {
    return *static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
  }
};

}  // namespace

Picture::Picture(SurfacePtr pixels) : pixels_(std::move(pixels)), version_(NextVersion()) {}

std::shared_ptr<Picture> Picture::Create(int width, int height) {
  // Bounded so that the byte size of a row and of the whole picture fits an int, as SDL needs.
  constexpr int kMaxSide = 16384;
  // At the largest size a row takes 16384 * 4 = 65536 bytes and the picture 1073741824, just half
  // of what an int can hold.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    Log::Error(StrCat("Picture: size ", width, "x", height, " refused (each side 1 to ", kMaxSide, ")"));
    return nullptr;
  }
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) {
    Log::Error(StrCat("Picture: cannot make ", width, "x", height, " pixels: ", SDL_GetError()));
    return nullptr;
  }
  SDL_FillRect(s.get(), nullptr, 0);
  return std::shared_ptr<Picture>(new Picture(std::move(s)));
}

std::shared_ptr<Picture> Picture::FromSurface(SurfacePtr surface) {
  if (!surface) {
    Log::Error("Picture: no pixels given");
    return nullptr;
  }
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // The conversion reads the old surface before reset frees it. When it fails, the pixels handed
    // in are gone as well.
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) {
      Log::Error(StrCat("Picture: cannot convert the pixels: ", SDL_GetError()));
      return nullptr;
    }
  }
  return std::shared_ptr<Picture>(new Picture(std::move(surface)));
}

void Picture::MarkChanged() {
  if (pixels_ != nullptr) version_ = NextVersion();
}

bool Picture::IsOpaque() const {
  if (pixels_ == nullptr) return false;
  if (opaqueVersion_ != version_) {
    // The answer is cached per version, so pixels written without MarkChanged keep the old answer.
    opaqueVersion_ = version_;
    opaque_ = true;
    for (int y = 0; y < pixels_->h && opaque_; ++y) {
      // Rows are stepped by the pitch, which may be wider than w * 4 bytes.
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch);
      for (int x = 0; x < pixels_->w; ++x)
        if ((row[x] >> 24) != 0xFF) {
          opaque_ = false;
          break;
        }
    }
  }
  return opaque_;
}

void Picture::Destroy() {
  pixels_.reset();
  version_ = NextVersion();
}

std::optional<std::vector<std::uint8_t>> Picture::EncodePng(std::string& error) const {
  if (pixels_ == nullptr) {
    error = "the picture was destroyed";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  SDL_RWops* out = VectorStream::Open(bytes);
  if (out == nullptr) {
    error = StrCat("cannot open a stream: ", SDL_GetError());
    return std::nullopt;
  }
  // The 1 makes SDL_image close the stream itself, on failure too, so it must not be closed again
  // here.
  if (IMG_SavePNG_RW(pixels_.get(), out, 1) != 0 || bytes.empty()) {
    error = StrCat("PNG encoding failed: ", SDL_GetError());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
