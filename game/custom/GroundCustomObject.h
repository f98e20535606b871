#pragma once
// A skinnable ground piece: its kit swaps the shape profile its outline is drawn in.

#include "engine/render/SpriteShapeRenderer.h"
#include "engine/scene/Component.h"
#include "game/custom/StoredCustomSlot.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class GroundCustomObject : public engine::Component, public StoredCustomSlot {
 public:
  GroundCustomObject() : StoredCustomSlot(CustomType::Ground) {}
  // Authored: the ground's shape renderer.
  engine::Handle<engine::SpriteShapeRenderer> _controller;

  // Draws the ground in the new profile from the next frame on.
  bool SetCustomObj(const engine::SpriteShapeProfile& shape) override;

  // Template fields: _customType, _spriteRenderer, _controller.
  static void Describe(engine::ComponentRegistry& registry);

 private:
};

}  // namespace game
