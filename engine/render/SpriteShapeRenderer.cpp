/*
 * Each Draw gathers what the picture depends on into a Drawn and compares it with the previous
 * one. An unchanged shape is laid over the frame from its layer, a changed one is rasterised into
 * the layer first, and one that changed in two draws running is painted straight into the frame if
 * the device draws that way. Rasterise chooses the area to cover and Paint fills it; the direct
 * route calls Paint itself. The flags hasDrawn_, changedLastFrame_ and layerCurrent_ carry the
 * decision from one draw to the next.
 */
#include "engine/render/SpriteShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Geometry.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Mitred corners of the edge reach out this many half widths at most (see AddPolylineStrip).
constexpr float kMiterReach = 3.0f;

}  // namespace

bool SpriteShapeRenderer::Drawn::operator==(const Drawn& other) const {
  // SDL_Rect is a C struct without an ==, so the letterbox is compared field by field. The art and
  // the device are compared by address, not by content.
  return output == other.output && world == other.world && profile == other.profile &&
         outputPixelsPerUnit == other.outputPixelsPerUnit && letterbox.x == other.letterbox.x &&
         letterbox.y == other.letterbox.y && letterbox.w == other.letterbox.w && letterbox.h == other.letterbox.h &&
         fillArt == other.fillArt && edgeArt == other.edgeArt && device == other.device;
}

void SpriteShapeRenderer::Draw(RenderContext& context) {
  if (outline_.size() < 3) return;
  RenderDevice& device = context.device;
  const Transform& transform = GetTransform();
  Drawn now;
  now.world.reserve(outline_.size());
  now.output.reserve(outline_.size());
  for (const Vec2& p : outline_) {
    now.world.push_back(transform.TransformPoint(Vec3(p)).XY());
    now.output.push_back(device.ReferenceToOutput(context.ToScreen(Vec3(now.world.back()))));
  }
  now.profile = profile_;
  now.outputPixelsPerUnit = context.OutputPixelsPerUnit();
  now.letterbox = device.Letterbox();
  now.device = &device;
  const bool fill = profile_.fillColor.a > 0.0f;
  const bool edge = profile_.edgeWidth > 0.0f && profile_.edgeColor.a > 0.0f;
  if (fill && !profile_.fillTexture.empty() && profile_.fillTileSize > 0.0f) {
    const int tilePx = PixelsWithin(static_cast<double>(profile_.fillTileSize) * now.outputPixelsPerUnit, 1, 2048);
    now.fillArt = context.textures.ArtPixels(profile_.fillTexture, tilePx, tilePx);
  }
  if (edge && !profile_.edgeTexture.empty()) {
    const int h = PixelsWithin(static_cast<double>(profile_.edgeWidth) * now.outputPixelsPerUnit, 1, 1024);
    // The width of 0 lets the art keep its aspect ratio at the edge's height.
    now.edgeArt = context.textures.ArtPixels(profile_.edgeTexture, 0, h);
  }
  const bool changed = !hasDrawn_ || !(now == drawn_);
  if (changed) {
    drawn_ = std::move(now);
    hasDrawn_ = true;
  }
  // If draws 5, 6 and 7 each find a change after a still period, 5 fills the layer, 6 and 7 go
  // straight into the frame, and a still draw 8 fills the layer again.
  const bool moving = changed && changedLastFrame_;
  changedLastFrame_ = changed;
  if (moving && device.DrawsIntoFrame()) {
    // Drawing it into a picture first would cost three passes over its pixels instead of one.
    ++rasterisations_;
    layerCurrent_ = false;
    layer_.Clear();
    Paint(drawn_, device.Surface(), device.Letterbox(), {0.0f, 0.0f});
    return;
  }
  // An unchanged shape needs rasterising too when the draw before went straight into the frame,
  // since that route cleared the layer.
  if (changed || !layerCurrent_) {
    Rasterise(drawn_);
    layerCurrent_ = true;
  }
  layer_.Draw(device);
}

void SpriteShapeRenderer::Rasterise(const Drawn& drawn) {
  ++rasterisations_;
  layer_.Clear();
  const bool fill = drawn.profile.fillColor.a > 0.0f;
  const bool edge = drawn.profile.edgeWidth > 0.0f && drawn.profile.edgeColor.a > 0.0f;
  if (!fill && !edge) return;
  const float halfEdge = edge ? drawn.profile.edgeWidth * drawn.outputPixelsPerUnit * 0.5f : 0.0f;

  // The picture covers the outline (and its edge) where it shows: inside the letterbox.
  Vec2 min = drawn.output[0], max = drawn.output[0];
  for (const Vec2& p : drawn.output) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // At an edge width of 0.1 units and 100 pixels per unit, halfEdge is 5 and the reach 16 pixels:
  // three half widths for the mitres and one pixel of margin.
  const float reach = halfEdge * kMiterReach + 1.0f;
  const SDL_Rect& box = drawn.letterbox;
  // Bounded in floating point first: a shape far off the screen (or NaN) must not overflow the
  // conversion.
  const auto within = [](float v, int lo, int hi) {
    // Every comparison with NaN is false, so the negated test sends NaN to lo instead of letting
    // it reach the cast.
    if (!(v > static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
  };
  const int right = box.x + box.w, bottom = box.y + box.h;
  const int x0 = within(std::floor(min.x - reach), box.x, right);
  const int y0 = within(std::floor(min.y - reach), box.y, bottom);
  const int x1 = within(std::ceil(max.x + reach), box.x, right);
  const int y1 = within(std::ceil(max.y + reach), box.y, bottom);
  // A shape wholly outside the letterbox ends here with its layer cleared. Draw still marks the
  // layer current, so this isn't repeated until something changes.
  if (x0 >= x1 || y0 >= y1) return;
  SDL_Surface* pixels = layer_.Begin(x1 - x0, y1 - y0, {x0, y0});
  if (pixels == nullptr) return;
  // Paint subtracts the area's corner: with x0 = 100 and y0 = 80, an outline point at (130, 90)
  // lands at (30, 10) in the layer.
  Paint(drawn, pixels, {0, 0, pixels->w, pixels->h}, {static_cast<float>(x0), static_cast<float>(y0)});
  layer_.End();
}

void SpriteShapeRenderer::Paint(const Drawn& drawn, SDL_Surface* target, const SDL_Rect& clip, Vec2 offset) {
  const bool fill = drawn.profile.fillColor.a > 0.0f;
  const bool edge = drawn.profile.edgeWidth > 0.0f && drawn.profile.edgeColor.a > 0.0f;
  if (fill) {
    // Triangulated from the world points, but the indices serve drawn.output as well, because Draw
    // fills both lists in the same order.
    const std::vector<int> triangles = TriangulatePolygon(drawn.world);
    // The flag keeps a bad outline from being logged at every repaint; SetOutline resets it.
    if (triangles.empty() && !reportedBadOutline_) {
      reportedBadOutline_ = true;
      Log::Error("SpriteShapeRenderer on " + Owner().Path() + ": the outline of " + std::to_string(outline_.size()) +
                 " points is not a simple polygon; the fill is not drawn");
    }
    // The fill tiles on the world grid (so neighbouring shapes line up), its rows running down.
    const float tile = drawn.profile.fillTileSize;
    const SDL_Color color = ToSdlColor(drawn.profile.fillColor);
    GeometryBatch batch;
    for (int index : triangles) {
      const Vec2 world = drawn.world[static_cast<std::size_t>(index)];
      // With a tile of 2 units, world (3, 1) gives (1.5, -0.5), which the Repeat wrap brings back
      // into the texture. Draw sets fillArt only for a tile size above zero, so the division never
      // meets a zero.
      const Vec2 uv = drawn.fillArt != nullptr ? Vec2{world.x / tile, -world.y / tile} : Vec2{};
      batch.AddVertex(drawn.output[static_cast<std::size_t>(index)] - offset, color, uv);
    }
    // The batch got one vertex per triangle corner, unshared, so each triangle is simply three
    // consecutive vertices.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
      batch.AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
    BlitTriangles(target, clip, drawn.fillArt, batch.Vertices().data(), static_cast<int>(batch.Vertices().size()),
                  batch.Indices().data(), static_cast<int>(batch.Indices().size()), TextureWrap::Repeat);
  }
  // Painted after the fill, so that the inner half of the edge lies over the fill's rim.
  if (edge) {
    std::vector<Vec2> points;
    points.reserve(drawn.output.size());
    for (const Vec2& p : drawn.output) points.push_back(p - offset);
    GeometryBatch batch;
    AddPolylineStrip(batch, points, drawn.profile.edgeWidth * drawn.outputPixelsPerUnit * 0.5f,
                     ToSdlColor(drawn.profile.edgeColor), true);
    BlitTriangles(target, clip, drawn.edgeArt, batch.Vertices().data(), static_cast<int>(batch.Vertices().size()),
                  batch.Indices().data(), static_cast<int>(batch.Indices().size()), TextureWrap::Clamp);
  }
}

}  // namespace engine
