#pragma once
// A prop on a hinge: two bodies whose centres of mass are put on their origins at level start, so
// the prop turns about its pivot as drawn.

#include "game/level/BaseInteractableObject.h"

namespace game {

class HIngeObject : public BaseInteractableObject {
 public:
  // Authored: the hinged prop's second body.
  engine::Handle<engine::Rigidbody2D> _spriteRb;

  void Configure() override;

  // Template fields: the base fields and _spriteRb.
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace game
