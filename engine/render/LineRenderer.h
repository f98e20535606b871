#pragma once
// A polyline of constant width through its points, in world space or in the object's local space
// (then it follows the object's position, rotation and scale; the width stays in world units).
// The material's texture stretches once along the whole line; its tint multiplies it. Fewer than
// 2 points draw nothing.

#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace engine {

struct LineMaterial {
  std::string texture;  // empty: plain colour
  Color tint{};
  bool operator==(const LineMaterial&) const = default;
};

class LineRenderer : public Renderer2D {
 public:
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, or drops points from the end.
  void SetPositionCount(int count);
  // Out-of-range indices are logged and ignored (Get answers the origin).
  Vec3 GetPosition(int index) const;
  void SetPosition(int index, Vec3 position);
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& Positions() const { return positions_; }

  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  float Width() const { return width_; }
  void SetWidth(float worldUnits) { width_ = worldUnits < 0.0f ? 0.0f : worldUnits; }
  const LineMaterial& Material() const { return material_; }
  void SetMaterial(LineMaterial material) { material_ = std::move(material); }

  // The points in world space, whichever space they are kept in.
  std::vector<Vec2> WorldPoints() const;
  // Builds the triangles of the line in reference pixels (empty for fewer than 2 points).
  void BuildGeometry(const RenderContext& context, GeometryBatch& batch) const;
  void Draw(RenderContext& context) override;

 private:
  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  float width_ = 0.1f;
  LineMaterial material_;
};

}  // namespace engine
