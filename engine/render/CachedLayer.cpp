/*
 * Keeps one drawn picture and shows it frame after frame. The caller draws into the surface Begin
 * hands out and calls End afterwards, because the runs are worked out from the finished pixels.
 * Draw then gives pixels and runs straight to the device, or goes through a texture made on the
 * first draw for that device.
 */
#include "engine/render/CachedLayer.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

SDL_Surface* CachedLayer::Begin(int width, int height, SDL_Point at) {
  Clear();
  pixels_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!pixels_) {
    Log::Error(std::string("Cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
               " picture to draw a shape into: " + SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(pixels_.get(), nullptr, 0);
  at_ = at;
  return pixels_.get();
}

void CachedLayer::End() {
  if (pixels_) runs_ = LayerRuns::Of(pixels_.get());
}

void CachedLayer::Clear() {
  pixels_.reset();
  runs_ = {};
  upload_.reset();
  // Lets the next picture upload to the same device; left set, Draw would skip the upload and find
  // no texture.
  uploadedTo_ = nullptr;
}

void CachedLayer::Draw(RenderDevice& device) {
  if (!pixels_) return;
  if (device.DrawsIntoFrame()) {
    device.DrawLayer(pixels_.get(), runs_, at_);
    return;
  }
  if (uploadedTo_ != &device) {  // once per device: a failed upload is not tried again each frame
    SurfacePtr straight(UnpremultipliedCopy(pixels_.get()));
    upload_ = device.Textures().CreateFromSurface(straight.get());
    uploadedTo_ = &device;
    if (!upload_) return;
    // Shown at its own size: nearest texels keep it as sharp as it was drawn.
    SDL_SetTextureScaleMode(upload_->Sdl(), SDL_ScaleModeNearest);
  }
  if (!upload_) return;
  const SDL_Rect box = device.Letterbox();
  const float scale = device.OutputScale();
  // Takes off the letterbox corner, then the output scale: at_.x 110 with box.x 10 and scale 2
  // gives 50.
  const SDL_FRect rect{static_cast<float>(at_.x - box.x) / scale, static_cast<float>(at_.y - box.y) / scale,
                       static_cast<float>(pixels_->w) / scale, static_cast<float>(pixels_->h) / scale};
  device.DrawArtRect(upload_.get(), rect, {255, 255, 255, 255});
}

}  // namespace engine
