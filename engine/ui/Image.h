#pragma once
// A sprite (or a plain rectangle when it has none) tinted by its colour.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  // Content path of the sprite, "sprites/Lap.svg"; empty draws a plain rectangle of the colour.
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

  void Draw(UiPainter& painter, float groupAlpha) override;

 private:
  std::string sprite_;
};

}  // namespace engine::ui
