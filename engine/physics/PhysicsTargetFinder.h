#pragma once
// Pointer routing over the physics point query: the objects of every collider under a world point
// (sensors included), each once, frontmost first. Frontmost means the highest sorting order of a
// renderer on the object (objects without one count as 0); ties keep the query's order.
//
//   engine::PhysicsTargetFinder finder(engine);
//   engine.FindSubsystem<engine::PointerInput>()->SetTargetFinder(&finder);

#include <vector>

#include "engine/input/PointerTargetFinder.h"

namespace engine {

class Engine;

class PhysicsTargetFinder final : public PointerTargetFinder {
 public:
  explicit PhysicsTargetFinder(Engine& engine) : engine_(engine) {}

  std::vector<GameObject*> FindTargets(Vec2 worldPoint) override;

 private:
  Engine& engine_;
};

}  // namespace engine
