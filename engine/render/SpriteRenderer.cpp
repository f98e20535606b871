#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vec2 (&corners)[4]) const {
  const Vec2 min{-sprite_.pivot.x * sprite_.size.x, -sprite_.pivot.y * sprite_.size.y};
  const Vec2 max{min.x + sprite_.size.x, min.y + sprite_.size.y};
  const Vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  const Transform& transform = GetTransform();
  for (int i = 0; i < 4; ++i) corners[i] = transform.TransformPoint(Vec3(local[i])).XY();
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (sprite_.IsEmpty() || color_.a <= 0.0f) return;
  const Vec3 scale = GetTransform().LossyScale();
  const float pixelsPerUnit = context.OutputPixelsPerUnit();
  const int widthPx = static_cast<int>(std::ceil(std::fabs(sprite_.size.x * scale.x) * pixelsPerUnit));
  const int heightPx = static_cast<int>(std::ceil(std::fabs(sprite_.size.y * scale.y) * pixelsPerUnit));
  if (widthPx <= 0 || heightPx <= 0) return;
  SDL_Texture* texture = context.textures.Get(sprite_.texture, widthPx, heightPx);
  if (texture == nullptr) return;

  Vec2 world[4];
  WorldCorners(world);
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = context.ToScreen(Vec3(world[i]));
  // Texture v runs downwards; flips mirror the art within its rectangle.
  const float u0 = flipX_ ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float vBottom = flipY_ ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
  const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  GeometryBatch batch;
  batch.AddQuad(screen, uvs, ToSdlColor(color_));
  batch.Draw(context.renderer, texture);
}

}  // namespace engine
