/*
 * Finds the objects under a world point by reducing the physics query's colliders to their owners
 * and sorting those by their highest renderer sorting order. Depth plays no part in the order.
 */
#include "engine/physics/PhysicsTargetFinder.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer2D.h"

namespace engine {

namespace {

// The lowest int stands for no renderer seen yet, so negative orders still count: -5 and -2 give
// -2, while no renderer gives 0.
int FrontOrder(const GameObject& object) {
  int order = std::numeric_limits<int>::min();
  for (const Renderer2D* renderer : object.GetComponents<Renderer2D>()) order = std::max(order, renderer->SortingOrder());
  return order == std::numeric_limits<int>::min() ? 0 : order;
}

}  // namespace

std::vector<GameObject*> PhysicsTargetFinder::FindTargets(Vec2 worldPoint) {
  struct Candidate {
    GameObject* object;
    int order;
  };
  std::vector<Candidate> candidates;
  for (Collider2D* collider : PhysicsWorld::Of(engine_).OverlapPointAll(worldPoint)) {
    GameObject* object = &collider->Owner();
    const bool seen = std::any_of(candidates.begin(), candidates.end(),
                                  [object](const Candidate& c) { return c.object == object; });
    if (!seen) candidates.push_back({object, FrontOrder(*object)});
  }
  // The sort must be stable: equal orders carry no other key to keep them in query order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.order > b.order; });
  std::vector<GameObject*> out;
  out.reserve(candidates.size());
  for (const Candidate& c : candidates) out.push_back(c.object);
  return out;
}

}  // namespace engine
