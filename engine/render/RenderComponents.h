#pragma once
// Registers the render components with the template registry under their class names:
//
//   Camera               orthographicSize, backgroundColor
//   SpriteRenderer       sprite, color, flipX, flipY, sortingOrder
//   LineRenderer         positions ([[x, y, z?], ...]), useWorldSpace, width, material, sortingOrder
//   SpriteShapeRenderer  outline ([[x, y], ...]), profile, sortingOrder
//   ParticleSystem       template, sortingOrder
//
// The value shapes are in RenderFieldKinds.h.

namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
