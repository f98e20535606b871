#pragma once
// Holds the level's fall zone, a solid collider tagged "Fall": a character that touches it dies.
// The level reads its collider for the collision-ignore list.

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class FallDamageObj : public engine::Component {
 public:
  // Authored: the fall zone's collider.
  engine::Handle<engine::Collider2D> _collider;

  // Makes _collider pass through each collider of the list. The level builds its own ignore list
  // and does not call it.
  void Configure(const std::vector<engine::Handle<engine::Collider2D>>& colliders);

  // The authoring step: an empty _collider takes the object's own collider.
  void OnAuthoring();

  // Template fields: _collider.
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace game
