#pragma once
// Batched triangles: lines, edges and fills build one of these and draw it with one texture through
// the render device (RenderDevice::DrawTriangles). Positions are in reference pixels unless the
// batch is drawn straight into a picture; colours multiply the texture.

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A size in pixels as a whole number within [lo, hi], rounded up. Sizes come from data files: NaN,
// infinities and values past int land on the bounds instead of in an overflowing conversion.
inline int PixelsWithin(double pixels, int lo, int hi) {
  if (!(pixels > lo)) return lo;
  if (pixels >= hi) return hi;
  return static_cast<int>(std::ceil(pixels));
}

class GeometryBatch {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  bool Empty() const { return indices_.empty(); }
  // Adds a vertex and answers its index.
  int AddVertex(Vec2 position, SDL_Color color, Vec2 uv);
  void AddTriangle(int a, int b, int c);
  // A quad from four corners in order (a-b-c-d around), with their texture coordinates.
  void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color);

  const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// A strip of half width `halfWidth` through the points (mitred joins, capped at three half widths),
// u running 0..1 along its length and v 0..1 across; `closed` joins the last point to the first.
// Repeated points are skipped; fewer than 2 distinct points add nothing.
void AddPolylineStrip(GeometryBatch& batch, const std::vector<Vec2>& points, float halfWidth, SDL_Color color,
                      bool closed);

// Triangulates a simple polygon (either winding, concave allowed) by ear clipping into index
// triples over the input points; empty for fewer than 3 points or a polygon it cannot clip.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points);

}  // namespace engine
