/*
 * Turns lines and outlines into indexed triangles. A batch gathers vertices and the indices that
 * refer to them, and AddPolylineStrip fills one with a pair of vertices per point and two
 * triangles per segment. TriangulatePolygon touches no batch: it answers indices into the caller's
 * own points, leaving the caller to add those as vertices.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GeometryBatch::AddVertex(Vec2 position, SDL_Color color, Vec2 uv) {
  vertices_.push_back(SDL_Vertex{SDL_FPoint{position.x, position.y}, color, SDL_FPoint{uv.x, uv.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

// Takes indices that AddVertex answered since the last Clear; they are not checked here.
void GeometryBatch::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// Splits along the diagonal from corner 0 to corner 2, so both triangles share those two vertices.
void GeometryBatch::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color) {
  const int a = AddVertex(corners[0], color, uvs[0]);
  const int b = AddVertex(corners[1], color, uvs[1]);
  const int c = AddVertex(corners[2], color, uvs[2]);
  const int d = AddVertex(corners[3], color, uvs[3]);
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

namespace {

// A zero vector stays zero instead of dividing by zero; the strip's join code tests for that
// result.
Vec2 Normalized(Vec2 v) {
  const float length = v.Length();
  return length > 0.0f ? v / length : Vec2{};
}

Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

constexpr float kMiterLimit = 3.0f;

}  // namespace

void AddPolylineStrip(GeometryBatch& batch, const std::vector<Vec2>& input, float halfWidth, SDL_Color color,
                      bool closed) {
  std::vector<Vec2> points;
  points.reserve(input.size() + 1);
  for (const Vec2& p : input)
    if (points.empty() || !(points.back() == p)) points.push_back(p);
  // An outline that already repeats its first point at the end would otherwise get a closing
  // segment of zero length, with no direction to take a normal from.
  if (closed && points.size() > 1 && points.front() == points.back()) points.pop_back();
  if (points.size() < 2 || halfWidth <= 0.0f) return;
  const std::size_t n = points.size();
  const std::size_t stations = closed ? n + 1 : n;  // a closed strip comes back to its first point

  // Running length up to each station. The first point of a closed strip gets a second station
  // holding the full length, so u ends at 1 instead of dropping back to 0: a unit square has
  // lengths 0 to 4 and u 0, 0.25, 0.5, 0.75, 1.
  std::vector<float> along(stations, 0.0f);
  for (std::size_t i = 1; i < stations; ++i) along[i] = along[i - 1] + Distance(points[(i - 1) % n], points[i % n]);
  const float total = along.back() > 0.0f ? along.back() : 1.0f;

  int previousLeft = -1, previousRight = -1;
  for (std::size_t i = 0; i < stations; ++i) {
    const Vec2 here = points[i % n];
    const bool hasIn = closed || i > 0;
    const bool hasOut = closed || i + 1 < n;
    const Vec2 in = hasIn ? Normalized(here - points[(i + n - 1) % n]) : Vec2{};
    const Vec2 out = hasOut ? Normalized(points[(i + 1) % n] - here) : Vec2{};
    Vec2 offset;
    if (!hasIn) {
      offset = Perpendicular(out) * halfWidth;
    } else if (!hasOut) {
      offset = Perpendicular(in) * halfWidth;
    } else {
      const Vec2 normalIn = Perpendicular(in);
      Vec2 miter = Normalized(normalIn + Perpendicular(out));
      if (miter == Vec2{}) miter = normalIn;  // the line doubles back
      // The miter must reach halfWidth / cosine for both edges to keep their width: a right-angle
      // turn has cosine 0.707 and an offset of 1.41 half widths. The lower bound of 1/3 stops
      // sharp turns from shooting out a long spike.
      const float cosine = std::max(Dot(miter, normalIn), 1.0f / kMiterLimit);
      offset = miter * (halfWidth / cosine);
    }
    const float u = along[i] / total;
    const int left = batch.AddVertex(here + offset, color, {u, 0.0f});
    const int right = batch.AddVertex(here - offset, color, {u, 1.0f});
    if (previousLeft >= 0) {
      batch.AddTriangle(previousLeft, previousRight, right);
      batch.AddTriangle(previousLeft, right, left);
    }
    previousLeft = left;
    previousRight = right;
  }
}

namespace {

// Shoelace sum, positive for counter-clockwise points with y up. The list must not be empty, as j
// starts at the last point.
float SignedArea(const std::vector<Vec2>& p) {
  float area = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross(p[j], p[i]);
  return area * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so that clipping stays safe.
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

}  // namespace

// Clips one convex corner at a time while no other point lies in its triangle, until three corners
// are left. A square 0-1-2-3 gives 3, 0, 1 first and then 1, 2, 3.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points) {
  std::vector<int> out;
  const std::size_t n = points.size();
  if (n < 3) return out;
  const float area = SignedArea(points);
  if (std::fabs(area) < 1e-12f) return out;
  // Work counter-clockwise over indices into the input.
  std::vector<int> ring(n);
  // A clockwise outline is walked backwards (3, 2, 1, 0 for four points), so a positive cross
  // product means a convex corner below.
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(area > 0.0f ? i : n - 1 - i);

  std::size_t guard = 0;
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const int ia = ring[(i + ring.size() - 1) % ring.size()];
      const int ib = ring[i];
      const int ic = ring[(i + 1) % ring.size()];
      const Vec2 a = points[ia], b = points[ib], c = points[ic];
      if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex or flat corner
      bool blocked = false;
      for (int other : ring) {
        if (other == ia || other == ib || other == ic) continue;
        const Vec2 p = points[other];
        // A different index at the same position as a corner would count as inside, since edges
        // do, and block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      out.push_back(ia);
      out.push_back(ib);
      out.push_back(ic);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Flat corners left over (collinear points): drop one and go on; anything else is not simple.
      bool dropped = false;
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = points[ring[(i + ring.size() - 1) % ring.size()]];
        const Vec2 b = points[ring[i]];
        const Vec2 c = points[ring[(i + 1) % ring.size()]];
        if (std::fabs(Cross(b - a, c - b)) < 1e-9f) {
          // No triangle is added, because a flat corner covers no area; the next pass looks for
          // ears again with its neighbours joined.
          ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
          break;
        }
      }
      // Triangles already collected are given up too, so the caller gets no half-filled shape.
      if (!dropped) return {};
    }
  }
  if (ring.size() == 3) {
    const Vec2 a = points[ring[0]], b = points[ring[1]], c = points[ring[2]];
    if (std::fabs(Cross(b - a, c - b)) > 0.0f) {
      out.push_back(ring[0]);
      out.push_back(ring[1]);
      out.push_back(ring[2]);
    }
  }
  return out;
}

}  // namespace engine
