#pragma once
// Draws a sprite at its object's pose (position, rotation, scale), tinted by a colour whose alpha is
// the transparency, optionally mirrored. No sprite, or a texture that does not load, draws nothing.

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer2D {
 public:
  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The four world corners of the sprite: bottom left, bottom right, top right, top left.
  void WorldCorners(Vec2 (&corners)[4]) const;

  void Draw(RenderContext& context) override;

 private:
  Sprite sprite_;
  Color color_{};
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
