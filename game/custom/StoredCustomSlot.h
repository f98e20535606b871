#pragma once
// The slot and sprite renderer that every skinnable component keeps: grounds, other sprites and
// the level's interactables answer the kits from this one store.

#include "game/custom/ICustomObject.h"

namespace game {

class StoredCustomSlot : public ICustomObject {
 public:
  explicit StoredCustomSlot(CustomType defaultSlot) : customType_(defaultSlot) {}

  CustomType _customType() const override { return customType_; }
  void _customType(CustomType type) override { customType_ = type; }
  engine::Handle<engine::SpriteRenderer> _spriteRenderer() const override { return spriteRenderer_; }
  void _spriteRenderer(engine::Handle<engine::SpriteRenderer> renderer) override { spriteRenderer_ = renderer; }

 protected:
  CustomType customType_;
  engine::Handle<engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace game
