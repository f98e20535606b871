#pragma once
// Shows a picture made at run time (pixels in memory) stretched over its rectangle. The picture
// is uploaded once and drawn from that upload until it changes (a new picture, or MarkChanged on
// the one shown). SetNativeSize makes the rectangle the picture's own size in pixels.
//
// The picture stays its maker's: destroying it (Picture::Destroy) leaves the raw image showing
// nothing, and its upload goes at the next frame that is drawn.

#include <memory>

#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Picture>& Texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Picture> texture) { texture_ = std::move(texture); }
  // Width and height of the picture in pixels; 0 without one (or once it is destroyed).
  int TextureWidth() const { return texture_ != nullptr ? texture_->Width() : 0; }
  int TextureHeight() const { return texture_ != nullptr ? texture_->Height() : 0; }
  void SetNativeSize();

  void Draw(UiPainter& painter, float groupAlpha) override;

 private:
  std::shared_ptr<Picture> texture_;
};

}  // namespace engine::ui
