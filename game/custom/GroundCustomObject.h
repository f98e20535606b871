#pragma once
// A skinnable ground piece: its kit swaps the shape profile its outline is drawn in.

#include "engine/render/SpriteShapeRenderer.h"
#include "engine/scene/Component.h"
#include "game/custom/ICustomObject.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class GroundCustomObject : public engine::Component, public ICustomObject {
 public:
  // Authored: the ground's shape renderer.
  engine::Handle<engine::SpriteShapeRenderer> _controller;

  CustomType _customType() const override { return customType_; }
  void _customType(CustomType type) override { customType_ = type; }
  engine::Handle<engine::SpriteRenderer> _spriteRenderer() const override { return spriteRenderer_; }
  void _spriteRenderer(engine::Handle<engine::SpriteRenderer> renderer) override { spriteRenderer_ = renderer; }
  // Draws the ground in the new profile from the next frame on.
  bool SetCustomObj(const engine::SpriteShapeProfile& shape) override;

  // Template fields: _customType, _spriteRenderer, _controller.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  CustomType customType_ = CustomType::Ground;
  engine::Handle<engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace game
