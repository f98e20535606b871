/*
 * Turns a sprite and its object's transform into a single DrawArt call. The sprite's size on the
 * screen decides which texture is asked of the cache, and its four world corners, projected to the
 * screen, give the parallelogram the art fills. An empty sprite, a colour without alpha, a size of
 * no pixels or a null texture ends the draw early.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vec2 (&corners)[4]) const {
  // The pivot is a fraction of the size: a 2 x 1 sprite with pivot (0.5, 0) spans x from -1 to 1
  // and y from 0 to 1 here.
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
  const int widthPx = PixelsWithin(std::fabs(static_cast<double>(sprite_.size.x) * scale.x) * pixelsPerUnit, 0, TextureCache::kMaxSidePx);
  const int heightPx = PixelsWithin(std::fabs(static_cast<double>(sprite_.size.y) * scale.y) * pixelsPerUnit, 0, TextureCache::kMaxSidePx);
  if (widthPx <= 0 || heightPx <= 0) return;
  const Texture* texture = context.textures.Get(sprite_.texture, widthPx, heightPx);
  if (texture == nullptr) return;

  Vec2 world[4];
  WorldCorners(world);
  const Vec2 bl = context.ToScreen(Vec3(world[0]));
  const Vec2 br = context.ToScreen(Vec3(world[1]));
  const Vec2 tr = context.ToScreen(Vec3(world[2]));
  const Vec2 tl = context.ToScreen(Vec3(world[3]));
  // The art's top-left corner and axes, mirrored by the flips (a negative scale mirrors through
  // the corners already).
  const Vec2 origin = flipX_ ? (flipY_ ? br : tr) : (flipY_ ? bl : tl);
  // With flipX_ alone the origin is tr and U ends at tl, so the art runs right to left, while V
  // still runs downwards, to br.
  const Vec2 alongU = flipX_ ? (flipY_ ? bl : tl) : (flipY_ ? br : tr);
  const Vec2 alongV = flipX_ ? (flipY_ ? tr : br) : (flipY_ ? tl : bl);
  context.device.DrawArt(texture, origin, alongU - origin, alongV - origin, ToSdlColor(color_));
}

}  // namespace engine
