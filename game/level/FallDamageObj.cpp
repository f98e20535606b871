/*
 * Holds the fall zone's collider and can make it pass through a list of others; an unset own
 * collider ends the call, and unset list entries are skipped.
 */
#include "game/level/FallDamageObj.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void FallDamageObj::Configure(const std::vector<engine::Handle<engine::Collider2D>>& colliders) {
  engine::Collider2D* own = _collider.Get();
  if (own == nullptr) return;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetEngine());
  // Ignored pair by pair, so a collider missing from the list still meets the zone.
  for (const engine::Handle<engine::Collider2D>& other : colliders)
    if (other) world.IgnoreCollision(own, other.Get(), true);
}

void FallDamageObj::OnAuthoring() {
  if (!_collider) _collider = Owner().GetComponent<engine::Collider2D>();
}

void FallDamageObj::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FallDamageObj>("FallDamageObj").Field("_collider", &FallDamageObj::_collider);
}

}  // namespace game
