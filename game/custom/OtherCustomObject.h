#pragma once
// Any other skinnable sprite: in the world through its sprite renderer, on a screen through its UI
// image when it has no renderer.

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/custom/StoredCustomSlot.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OtherCustomObject : public engine::Component, public StoredCustomSlot {
 public:
  OtherCustomObject() : StoredCustomSlot(CustomType::Bomb) {}
  // Authored: the image used when _spriteRenderer is none.
  engine::Handle<engine::ui::Image> _image;

  // Not a ground piece: logs an error and answers false.
  bool SetCustomObj(const engine::SpriteShapeProfile& shape) override;

  // Template fields: _customType, _spriteRenderer, _image.
  static void Describe(engine::ComponentRegistry& registry);

 private:
};

}  // namespace game
