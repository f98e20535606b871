#pragma once
// Any other skinnable sprite: in the world through its sprite renderer, on a screen through its UI
// image when it has no renderer.

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/custom/ICustomObject.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OtherCustomObject : public engine::Component, public ICustomObject {
 public:
  // Authored: the image used when _spriteRenderer is none.
  engine::Handle<engine::ui::Image> _image;

  CustomType _customType() const override { return customType_; }
  void _customType(CustomType type) override { customType_ = type; }
  engine::Handle<engine::SpriteRenderer> _spriteRenderer() const override { return spriteRenderer_; }
  void _spriteRenderer(engine::Handle<engine::SpriteRenderer> renderer) override { spriteRenderer_ = renderer; }
  // Not a ground piece: logs an error and answers false.
  bool SetCustomObj(const engine::SpriteShapeProfile& shape) override;

  // Template fields: _customType, _spriteRenderer, _image.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  CustomType customType_ = CustomType::Bomb;
  engine::Handle<engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace game
