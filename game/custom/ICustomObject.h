#pragma once
// A scene object that the kits can dress: the slot it wears and the sprite renderer that shows the
// slot's sprite. Only ground pieces take a shape profile.

#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/scene/Handle.h"
#include "game/custom/CustomType.h"

namespace game {

class ICustomObject {
 public:
  virtual ~ICustomObject() = default;

  // The slot (read, write).
  virtual CustomType _customType() const = 0;
  virtual void _customType(CustomType type) = 0;
  // The sprite renderer; may be none.
  virtual engine::Handle<engine::SpriteRenderer> _spriteRenderer() const = 0;
  virtual void _spriteRenderer(engine::Handle<engine::SpriteRenderer> renderer) = 0;
  // Gives the object a ground shape profile. Objects that are not ground pieces log an error
  // naming the object and answer false, so a kit walk over a level goes on with the next object.
  virtual bool SetCustomObj(const engine::SpriteShapeProfile& shape) = 0;
};

}  // namespace game
