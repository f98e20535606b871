#include "engine/render/SpriteShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
SDL_Texture* SpriteShapeRenderer::ComposedFill(RenderContext& context, const std::vector<Vec2>& world, Vec2 min,
                                               Vec2 max) {
  const float pixelsPerUnit = context.OutputPixelsPerUnit();
  const float tile = profile_.fillTileSize;
  const int tilePx = PixelsWithin(static_cast<double>(tile) * pixelsPerUnit, 1, 2048);
  SDL_Texture* tileTexture = context.textures.Get(profile_.fillTexture, tilePx, tilePx);
  if (tileTexture == nullptr) return nullptr;
  if (fill_ && fillOutline_ == world && fillProfile_ == profile_ && fillPixelsPerUnit_ == pixelsPerUnit &&
      fillTile_ == tileTexture)
    return fill_.get();

  const int w = PixelsWithin((static_cast<double>(max.x) - min.x) * pixelsPerUnit, 1, 4096);
  const int h = PixelsWithin((static_cast<double>(max.y) - min.y) * pixelsPerUnit, 1, 4096);
  fill_.reset(SDL_CreateTexture(context.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!fill_) return nullptr;
  SDL_SetTextureBlendMode(fill_.get(), SDL_BLENDMODE_BLEND);
  SDL_Texture* previous = SDL_GetRenderTarget(context.renderer);
  if (SDL_SetRenderTarget(context.renderer, fill_.get()) != 0) {
    fill_.reset();
    return nullptr;
  }
  SDL_SetRenderDrawColor(context.renderer, 0, 0, 0, 0);
  SDL_RenderClear(context.renderer);
  // Tiles sit on the world grid (so neighbouring shapes line up); texture rows run down from the
  // top of the bounds. Whole-pixel edges from rounded running positions leave no gaps.
  const float pixelsX = static_cast<float>(w) / (max.x - min.x);
  const float pixelsY = static_cast<float>(h) / (max.y - min.y);
  const int cx0 = static_cast<int>(std::floor(min.x / tile)), cx1 = static_cast<int>(std::ceil(max.x / tile));
  const int cy0 = static_cast<int>(std::floor(min.y / tile)), cy1 = static_cast<int>(std::ceil(max.y / tile));
  for (int cy = cy0; cy < cy1; ++cy) {
    const int top = static_cast<int>(std::lround((max.y - (cy + 1) * tile) * pixelsY));
    const int bottom = static_cast<int>(std::lround((max.y - cy * tile) * pixelsY));
    for (int cx = cx0; cx < cx1; ++cx) {
      const int left = static_cast<int>(std::lround((cx * tile - min.x) * pixelsX));
      const int right = static_cast<int>(std::lround(((cx + 1) * tile - min.x) * pixelsX));
      const SDL_Rect dst{left, top, right - left, bottom - top};
      SDL_RenderCopy(context.renderer, tileTexture, nullptr, &dst);
    }
  }
  SDL_SetRenderTarget(context.renderer, previous);
  fillOutline_ = world;
  fillProfile_ = profile_;
  fillPixelsPerUnit_ = pixelsPerUnit;
  fillTile_ = tileTexture;
  return fill_.get();
}

void SpriteShapeRenderer::Draw(RenderContext& context) {
  if (outline_.size() < 3) return;
  const Transform& transform = GetTransform();
  std::vector<Vec2> world;
  world.reserve(outline_.size());
  for (const Vec2& p : outline_) world.push_back(transform.TransformPoint(Vec3(p)).XY());

  if (profile_.fillColor.a > 0.0f) {
    const std::vector<int> triangles = TriangulatePolygon(world);
    if (triangles.empty() && !reportedBadOutline_) {
      reportedBadOutline_ = true;
      Log::Error("SpriteShapeRenderer on " + Owner().Path() + ": the outline of " + std::to_string(outline_.size()) +
                 " points is not a simple polygon; the fill is not drawn");
    }
    const SDL_Color color = ToSdlColor(profile_.fillColor);
    Vec2 min = world[0], max = world[0];
    for (const Vec2& p : world) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    SDL_Texture* texture = nullptr;
    if (!profile_.fillTexture.empty() && profile_.fillTileSize > 0.0f && max.x > min.x && max.y > min.y)
      texture = ComposedFill(context, world, min, max);
    const Vec2 extent{max.x - min.x, max.y - min.y};
    GeometryBatch fill;
    for (int index : triangles) {
      const Vec2 p = world[index];
      const Vec2 uv = texture != nullptr ? Vec2{(p.x - min.x) / extent.x, (max.y - p.y) / extent.y} : Vec2{};
      fill.AddVertex(context.ToScreen(Vec3(p)), color, uv);
    }
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
      fill.AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
    fill.Draw(context.renderer, texture);
  }

  if (profile_.edgeWidth > 0.0f && profile_.edgeColor.a > 0.0f) {
    std::vector<Vec2> screen;
    screen.reserve(world.size());
    for (const Vec2& p : world) screen.push_back(context.ToScreen(Vec3(p)));
    const float pixelsPerUnit = context.camera != nullptr ? context.camera->PixelsPerUnit() : 1.0f;
    GeometryBatch edge;
    AddPolylineStrip(edge, screen, profile_.edgeWidth * pixelsPerUnit * 0.5f, ToSdlColor(profile_.edgeColor), true);
    SDL_Texture* texture = nullptr;
    if (!profile_.edgeTexture.empty()) {
      const int h =
          PixelsWithin(static_cast<double>(profile_.edgeWidth) * context.OutputPixelsPerUnit(), 1, 1024);
      texture = context.textures.Get(profile_.edgeTexture, 0, h);
    }
    edge.Draw(context.renderer, texture);
  }
}

}  // namespace engine
