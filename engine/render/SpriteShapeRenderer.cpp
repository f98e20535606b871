#include "engine/render/SpriteShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Clips a convex polygon to an axis-aligned rectangle (Sutherland-Hodgman, one side at a time).
std::vector<Vec2> ClipToRect(std::vector<Vec2> polygon, Vec2 min, Vec2 max) {
  const auto clip = [&polygon](auto inside, auto cross) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Vec2 a = polygon[i];
      const Vec2 b = polygon[(i + 1) % polygon.size()];
      const bool ina = inside(a), inb = inside(b);
      if (ina) out.push_back(a);
      if (ina != inb) out.push_back(cross(a, b));
    }
    polygon.swap(out);
  };
  const auto lerpX = [](Vec2 a, Vec2 b, float x) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  const auto lerpY = [](Vec2 a, Vec2 b, float y) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  clip([&](Vec2 p) { return p.x >= min.x; }, [&](Vec2 a, Vec2 b) { return lerpX(a, b, min.x); });
  if (polygon.empty()) return polygon;
  clip([&](Vec2 p) { return p.x <= max.x; }, [&](Vec2 a, Vec2 b) { return lerpX(a, b, max.x); });
  if (polygon.empty()) return polygon;
  clip([&](Vec2 p) { return p.y >= min.y; }, [&](Vec2 a, Vec2 b) { return lerpY(a, b, min.y); });
  if (polygon.empty()) return polygon;
  clip([&](Vec2 p) { return p.y <= max.y; }, [&](Vec2 a, Vec2 b) { return lerpY(a, b, max.y); });
  return polygon;
}

// SDL's geometry does not repeat textures, so a tiled fill is cut along the tile grid and each piece
// gets its own 0..1 coordinates.
void AddTiledTriangle(GeometryBatch& batch, const RenderContext& context, const Vec2 (&triangle)[3], float tile,
                      SDL_Color color) {
  Vec2 lo = triangle[0], hi = triangle[0];
  for (const Vec2& p : triangle) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const int x0 = static_cast<int>(std::floor(lo.x / tile)), x1 = static_cast<int>(std::ceil(hi.x / tile));
  const int y0 = static_cast<int>(std::floor(lo.y / tile)), y1 = static_cast<int>(std::ceil(hi.y / tile));
  for (int cy = y0; cy < y1; ++cy) {
    for (int cx = x0; cx < x1; ++cx) {
      const Vec2 cellMin{cx * tile, cy * tile};
      const Vec2 cellMax{cellMin.x + tile, cellMin.y + tile};
      const std::vector<Vec2> piece = ClipToRect({triangle[0], triangle[1], triangle[2]}, cellMin, cellMax);
      if (piece.size() < 3) continue;
      int first = -1, previous = -1;
      for (const Vec2& p : piece) {
        const Vec2 uv{(p.x - cellMin.x) / tile, 1.0f - (p.y - cellMin.y) / tile};
        const int index = batch.AddVertex(context.ToScreen(Vec3(p)), color, uv);
        if (first < 0) first = index;
        else if (previous != first) batch.AddTriangle(first, previous, index);
        previous = index;
      }
    }
  }
}

}  // namespace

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
    GeometryBatch fill;
    SDL_Texture* texture = nullptr;
    if (!profile_.fillTexture.empty() && profile_.fillTileSize > 0.0f) {
      const int tilePx = std::clamp(static_cast<int>(std::ceil(profile_.fillTileSize * context.OutputPixelsPerUnit())), 1, 2048);
      texture = context.textures.Get(profile_.fillTexture, tilePx, tilePx);
    }
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const Vec2 triangle[3] = {world[triangles[i]], world[triangles[i + 1]], world[triangles[i + 2]]};
      if (texture != nullptr) {
        AddTiledTriangle(fill, context, triangle, profile_.fillTileSize, color);
      } else {
        const int a = fill.AddVertex(context.ToScreen(Vec3(triangle[0])), color, {});
        const int b = fill.AddVertex(context.ToScreen(Vec3(triangle[1])), color, {});
        const int c = fill.AddVertex(context.ToScreen(Vec3(triangle[2])), color, {});
        fill.AddTriangle(a, b, c);
      }
    }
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
      const int h = std::clamp(static_cast<int>(std::ceil(profile_.edgeWidth * context.OutputPixelsPerUnit())), 1, 1024);
      texture = context.textures.Get(profile_.edgeTexture, 0, h);
    }
    edge.Draw(context.renderer, texture);
  }
}

}  // namespace engine
