#pragma once
// Shows pixels held in memory (a picture made at run time) stretched over its rectangle.
// SetNativeSize makes the rectangle the picture's own size in pixels.

#include <SDL2/SDL.h>

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<SDL_Surface>& Texture() const { return texture_; }
  void SetTexture(std::shared_ptr<SDL_Surface> texture) { texture_ = std::move(texture); }
  // Width and height of the picture in pixels; 0 without one.
  int TextureWidth() const { return texture_ != nullptr ? texture_->w : 0; }
  int TextureHeight() const { return texture_ != nullptr ? texture_->h : 0; }
  void SetNativeSize();

  void Draw(UiPainter& painter, float groupAlpha) override;

 private:
  std::shared_ptr<SDL_Surface> texture_;
};

}  // namespace engine::ui
