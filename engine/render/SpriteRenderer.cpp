#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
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
  const int widthPx = PixelsWithin(std::fabs(static_cast<double>(sprite_.size.x) * scale.x) * pixelsPerUnit, 0, TextureCache::kMaxSidePx);
  const int heightPx = PixelsWithin(std::fabs(static_cast<double>(sprite_.size.y) * scale.y) * pixelsPerUnit, 0, TextureCache::kMaxSidePx);
  if (widthPx <= 0 || heightPx <= 0) return;
  SDL_Texture* texture = context.textures.Get(sprite_.texture, widthPx, heightPx);
  if (texture == nullptr) return;

  const SDL_Color tint = ToSdlColor(color_);
  Vec2 world[4];
  WorldCorners(world);
  Vec2 bl, br, tr, tl;
  bl = context.ToScreen(Vec3(world[0]));
  br = context.ToScreen(Vec3(world[1]));
  tr = context.ToScreen(Vec3(world[2]));
  tl = context.ToScreen(Vec3(world[3]));
  // The art's top-left corner and axes, mirrored by the flips.
  const Vec2 origin = flipX_ ? (flipY_ ? br : tr) : (flipY_ ? bl : tl);
  const Vec2 alongU = flipX_ ? (flipY_ ? bl : tl) : (flipY_ ? br : tr);
  const Vec2 alongV = flipX_ ? (flipY_ ? tr : br) : (flipY_ ? tl : bl);
  if (context.device.DrawArtDirect(texture, origin, alongU - origin, alongV - origin, tint)) return;

  // Through SDL: a sprite is a rotated rectangle (transforms carry no skew), which SDL copies directly.
  const Transform& transform = GetTransform();
  const float ppu = context.camera != nullptr ? context.camera->PixelsPerUnit() : 1.0f;
  const float w = std::fabs(sprite_.size.x * scale.x) * ppu;
  const float h = std::fabs(sprite_.size.y * scale.y) * ppu;
  // A negative scale mirrors like a flip, about the object's position.
  const bool mirrorX = flipX_ != (scale.x < 0.0f);
  const bool mirrorY = flipY_ != (scale.y < 0.0f);
  const float pivotX = scale.x < 0.0f ? 1.0f - sprite_.pivot.x : sprite_.pivot.x;
  const float pivotY = scale.y < 0.0f ? 1.0f - sprite_.pivot.y : sprite_.pivot.y;
  const Vec2 anchor = context.ToScreen(transform.Position());
  const SDL_FPoint centre{pivotX * w, (1.0f - pivotY) * h};
  const SDL_FRect dst{anchor.x - centre.x, anchor.y - centre.y, w, h};
  const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // Screen y points down, so a counter-clockwise world turn is a negative SDL angle.
  SDL_RenderCopyExF(context.renderer, texture, nullptr, &dst, -static_cast<double>(transform.Rotation()), &centre,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace engine
