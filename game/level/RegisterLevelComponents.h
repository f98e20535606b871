#pragma once
// Registers the level-play components and their enums with the template registry, under their
// class names, so that levels are authored as JSON. Each component lists its fields in its own
// Describe.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
