/*
 * Turns a stored list of points into a triangle strip and hands it to the device. Draw calls
 * BuildGeometry, which takes the points from WorldPoints, projects them to reference pixels and
 * passes on half the line's width in pixels. Both refuse fewer than two points themselves, so
 * BuildGeometry also works without Draw.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// A negative count becomes 0 before the cast to an unsigned size; -1 would otherwise turn into a
// huge size and make the resize throw.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) {
    Log::Error("LineRenderer on " + Owner().Path() + ": no position " + std::to_string(index) + " of " +
               std::to_string(PositionCount()));
    return {};
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= PositionCount()) {
    Log::Error("LineRenderer on " + Owner().Path() + ": cannot set position " + std::to_string(index) + " of " +
               std::to_string(PositionCount()));
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size());
  const Transform& transform = GetTransform();
  for (const Vec3& p : positions_) out.push_back(useWorldSpace_ ? p.XY() : transform.TransformPoint(p).XY());
  return out;
}

void LineRenderer::BuildGeometry(const RenderContext& context, GeometryBatch& batch) const {
  if (positions_.size() < 2 || width_ <= 0.0f) return;
  std::vector<Vec2> points;
  for (const Vec2& w : WorldPoints()) points.push_back(context.ToScreen(Vec3(w)));
  // Without a camera a world unit counts as one pixel. At 100 pixels per unit a width of 0.1 gives
  // 0.1 * 100 * 0.5 = 5 pixels.
  const float pixelsPerUnit = context.camera != nullptr ? context.camera->PixelsPerUnit() : 1.0f;
  AddPolylineStrip(batch, points, width_ * pixelsPerUnit * 0.5f, ToSdlColor(material_.tint), false);
}

void LineRenderer::Draw(RenderContext& context) {
  if (positions_.size() < 2 || material_.tint.a <= 0.0f) return;
  GeometryBatch batch;
  BuildGeometry(context, batch);
  if (batch.Empty()) return;
  const Texture* texture = nullptr;  // plain colour
  if (!material_.texture.empty()) {
    // Rasterised as high as the line is wide; it stretches along the line, so its length does not
    // matter (a growing stroke keeps one texture).
    const int h = PixelsWithin(static_cast<double>(width_) * context.OutputPixelsPerUnit(), 1, 1024);
    texture = context.textures.Get(material_.texture, 0, h);
    // A named texture that cannot be had leaves the line undrawn; it does not fall back to plain
    // colour.
    if (texture == nullptr) return;
  }
  context.device.DrawTriangles(batch, texture);
}

}  // namespace engine
