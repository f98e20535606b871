/*
 * Turns an outline into convex pieces Box2D can take, or into a sentence saying why it cannot.
 * SplitIntoConvexPieces works in a fixed order: it rejects bad points, drops collinear ones,
 * rejects crossing edges and makes the winding counter-clockwise, and only then triangulates,
 * because ear clipping relies on all of that. The triangles are merged into larger convex pieces,
 * and a piece is handed out only if it passes CheckConvexPiece. Triangles and loops are lists of
 * indices into one shared point list, and the turn tests run in double although input and output
 * are single precision. No state is kept between calls.
 */
#include "engine/physics/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/StrCat.h"

namespace engine::geometry2d {
namespace {

// A point nearer than this to the line through its neighbours adds nothing but a sliver.
constexpr double kCollinearTolerance = 0.5 * kMinPointDistance;

// The index stays with the point when others are dropped or the order is reversed, so an error
// still names the caller's numbering.
struct Point {
  double x;
  double y;
  int index;  // in the caller's outline, for messages
};

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Twice the signed area of the triangle (a, b, c): positive when it turns left.
double Orient(const Point& a, const Point& b, const Point& c) {
  return Cross(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
}

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Only a bounding-box test, so p must already be known to lie on the line through a and b.
// SegmentsTouch calls it only after the matching Orient came out as 0.
bool OnSegment(const Point& a, const Point& b, const Point& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Whether the closed segments [a1, a2] and [b1, b2] share any point.
bool SegmentsTouch(const Point& a1, const Point& a2, const Point& b1, const Point& b2) {
  const double d1 = Orient(b1, b2, a1);
  const double d2 = Orient(b1, b2, a2);
  const double d3 = Orient(a1, a2, b1);
  const double d4 = Orient(a1, a2, b2);
  // A proper crossing: each segment has its ends strictly on opposite sides of the other. Touching
  // cases have a zero instead and fall through: for (0,0)-(2,0) and (1,0)-(1,1), d3 is 0 and b1
  // lies within the first segment, so they touch.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  if (d1 == 0 && OnSegment(b1, b2, a1)) return true;
  if (d2 == 0 && OnSegment(b1, b2, a2)) return true;
  if (d3 == 0 && OnSegment(a1, a2, b1)) return true;
  if (d4 == 0 && OnSegment(a1, a2, b2)) return true;
  return false;
}

// Inside or on the border of the counter-clockwise triangle (a, b, c).
bool InTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
  // Zero counts as inside, so a vertex lying exactly on an ear's border blocks that ear.
  return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

bool StrictlyConvex(const std::vector<Point>& poly, const std::vector<int>& loop) {
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = poly[loop[i]];
    const Point& b = poly[loop[(i + 1) % n]];
    const Point& c = poly[loop[(i + 2) % n]];
    const double e1 = Length(b.x - a.x, b.y - a.y);
    const double e2 = Length(c.x - b.x, c.y - b.y);
    // Orient equals e1 * e2 * sin(turn), so this compares the sine of the turn with 1e-9 whatever
    // the size of the polygon. A straight or right-turning corner fails, and so does one with an
    // edge of length 0.
    if (Orient(a, b, c) <= 1e-9 * e1 * e2) return false;
  }
  return true;
}

// Joins two counter-clockwise loops that share the edge u->v (in a) / v->u (in b); empty if they
// do not share one.
std::vector<int> MergeAcrossSharedEdge(const std::vector<int>& a, const std::vector<int>& b) {
  const std::size_t na = a.size();
  const std::size_t nb = b.size();
  for (std::size_t i = 0; i < na; ++i) {
    const int u = a[i];
    const int v = a[(i + 1) % na];
    for (std::size_t j = 0; j < nb; ++j) {
      // Both loops run counter-clockwise, so a shared edge appears in opposite directions. With a
      // = {0,1,2} and b = {0,2,3}, the edge 2->0 in a matches 0->2 in b, and the result is
      // {0,1,2,3}.
      if (b[j] != v || b[(j + 1) % nb] != u) continue;
      std::vector<int> merged;
      merged.reserve(na + nb - 2);
      // v, then around a up to u; then b's vertices strictly between u and v.
      for (std::size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);
      for (std::size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);
      return merged;
    }
  }
  return {};
}

// Ear clipping of a simple counter-clockwise polygon; picks the best-shaped ear each time so that
// thin triangles stay rare.
std::string Triangulate(const std::vector<Point>& poly, std::vector<std::vector<int>>& triangles) {
  std::vector<int> ring(poly.size());
  std::iota(ring.begin(), ring.end(), 0);
  // Each pass removes one vertex from the ring, as an ear or as a collinear leftover, or returns
  // an error, so the loop ends.
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    std::size_t best = n;
    double bestQuality = -1.0;
    for (std::size_t k = 0; k < n; ++k) {
      const Point& p0 = poly[ring[(k + n - 1) % n]];
      const Point& p1 = poly[ring[k]];
      const Point& p2 = poly[ring[(k + 1) % n]];
      const double turn = Orient(p0, p1, p2);
      // A reflex or straight corner cannot be an ear.
      if (turn <= 0) continue;
      bool blocked = false;
      for (std::size_t j = 0; j < n && !blocked; ++j) {
        if (j == k || j == (k + 1) % n || j == (k + n - 1) % n) continue;
        blocked = InTriangle(poly[ring[j]], p0, p1, p2);
      }
      if (blocked) continue;
      const double longest = std::max(
          {Length(p1.x - p0.x, p1.y - p0.y), Length(p2.x - p1.x, p2.y - p1.y), Length(p0.x - p2.x, p0.y - p2.y)});
      // Twice the area over the longest side squared, which does not depend on scale: about 0.87
      // for an equilateral triangle, 0.5 for a right isosceles one, near 0 for a sliver.
      const double quality = turn / (longest * longest);
      if (quality > bestQuality) {
        bestQuality = quality;
        best = k;
      }
    }
    if (best == n) {
      // Only rounding can get here: a vertex that became collinear with its new neighbours.
      bool dropped = false;
      for (std::size_t k = 0; k < n && !dropped; ++k) {
        const Point& p0 = poly[ring[(k + n - 1) % n]];
        const Point& p1 = poly[ring[k]];
        const Point& p2 = poly[ring[(k + 1) % n]];
        const double base = Length(p2.x - p0.x, p2.y - p0.y);
        // The distance of p1 from the line p0-p2 is |Orient| / base; multiplying instead avoids
        // dividing by a base of 0. The vertex goes without leaving a triangle.
        if (std::abs(Orient(p0, p1, p2)) <= kCollinearTolerance * base) {
          ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
          dropped = true;
        }
      }
      if (!dropped) return "could not be split into convex pieces";
      continue;
    }
    triangles.push_back({ring[(best + n - 1) % n], ring[best], ring[(best + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(best));
  }
  // The last three vertices may have become collinear through rounding; they then add no triangle.
  if (Orient(poly[ring[0]], poly[ring[1]], poly[ring[2]]) > 0) triangles.push_back({ring[0], ring[1], ring[2]});
  return {};
}

// Hertel-Mehlhorn: merges neighbouring pieces while the union stays strictly convex and within
// Box2D's vertex limit.
void MergeIntoConvexPieces(const std::vector<Point>& poly, std::vector<std::vector<int>>& pieces) {
  // Passes repeat until one merges nothing, since a merge can make a pair joinable that was
  // refused earlier. Each merge removes a piece, so this ends.
  bool mergedAny = true;
  while (mergedAny) {
    mergedAny = false;
    for (std::size_t a = 0; a < pieces.size(); ++a) {
      for (std::size_t b = a + 1; b < pieces.size(); ++b) {
        // The two shared vertices count once in the union: pieces of 5 and 5 give 8 and may merge,
        // 5 and 6 give 9 and may not.
        if (pieces[a].size() + pieces[b].size() - 2 > static_cast<std::size_t>(kMaxPolygonVertices)) continue;
        std::vector<int> merged = MergeAcrossSharedEdge(pieces[a], pieces[b]);
        if (merged.empty() || !StrictlyConvex(poly, merged)) continue;
        pieces[a] = std::move(merged);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
        mergedAny = true;
        b = a;  // rescan a's neighbours with its new outline
      }
    }
  }
}

}  // namespace

bool IsFinite(float value) { return std::isfinite(value); }
bool IsFinite(Vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }
// A NaN or an infinity fails this comparison, so no separate finite check is needed.
bool WithinLimit(float value) { return std::fabs(value) <= kMaxCoordinate; }
bool WithinLimit(Vec2 value) { return WithinLimit(value.x) && WithinLimit(value.y); }

float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = ab.LengthSquared();
  // t is the position of the projection along the segment, 0 at a and 1 at b; a segment of length
  // 0 counts as the point a. For the point (5,4) and the segment (0,0)-(2,0), t is 2.5, clamped to
  // 1, and the distance is 5.
  float t = lengthSquared > 0.0f ? Dot(point - a, ab) / lengthSquared : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return Distance(point, a + ab * t);
}

double SignedArea(const std::vector<Vec2>& outline) {
  const std::size_t n = outline.size();
  if (n < 3) return 0.0;
  double twice = 0.0;
  // Adds up a fan of triangles from the first point. Measuring from that point rather than the
  // origin keeps precision for a small outline far away. The unit square gives 1 + 1 = 2, so an
  // area of 1.
  const double sx = outline[0].x;
  const double sy = outline[0].y;
  for (std::size_t i = 1; i + 1 < n; ++i)
    twice += Cross(outline[i].x - sx, outline[i].y - sy, outline[i + 1].x - sx, outline[i + 1].y - sy);
  return 0.5 * twice;
}

double MinPieceArea(const std::vector<Vec2>& piece) {
  double extentSquared = 0.0;
  for (std::size_t i = 0; i < piece.size(); ++i)
    for (std::size_t j = i + 1; j < piece.size(); ++j) {
      const double dx = static_cast<double>(piece[i].x) - piece[j].x;
      const double dy = static_cast<double>(piece[i].y) - piece[j].y;
      extentSquared = std::max(extentSquared, dx * dx + dy * dy);
    }
  // The extent is the largest distance between two vertices. A piece 10 units across needs an area
  // of 0.001; below about 0.32 units the fixed floor of 1e-6 takes over.
  return std::max(1e-6, 1e-5 * extentSquared);
}

std::string CheckConvexPiece(const std::vector<Vec2>& piece) {
  const std::size_t n = piece.size();
  if (n < 3 || n > static_cast<std::size_t>(kMaxPolygonVertices))
    return StrCat("has ", n, " vertices where 3 to ", kMaxPolygonVertices, " are needed");
  // This has to come before the distance test: a NaN distance is not less than the minimum and
  // would slip through there.
  for (std::size_t i = 0; i < n; ++i)
    if (!IsFinite(piece[i])) return StrCat("point ", i, " is not a finite number");
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (Distance(piece[i], piece[j]) < kMinPointDistance)
        return StrCat("points ", i, " and ", j, " are closer than ", kMinPointDistance);
  std::vector<Point> points;
  std::vector<int> loop;
  for (std::size_t i = 0; i < n; ++i) {
    points.push_back({piece[i].x, piece[i].y, static_cast<int>(i)});
    loop.push_back(static_cast<int>(i));
  }
  // The turn test also refuses clockwise pieces, whose corners all turn right.
  if (!StrictlyConvex(points, loop)) return "is not a strictly convex counter-clockwise outline";
  if (SignedArea(piece) < MinPieceArea(piece)) return "encloses too little area to simulate";
  return {};
}

std::string SplitIntoConvexPieces(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces) {
  // Pieces are added only at the very end, so the list is empty whenever a reason is returned.
  pieces.clear();
  const std::size_t n = outline.size();
  if (n < 3) return StrCat("needs at least 3 points, has ", n);
  for (std::size_t i = 0; i < n; ++i)
    if (!IsFinite(outline[i])) return StrCat("point ", i, " is not a finite number");
  // All pairs are compared, not just neighbours, so an outline that repeats its first point at the
  // end is refused. The later steps rely on this too: no two points coincide, so the lengths they
  // divide by are not 0.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const float d = Distance(outline[i], outline[j]);
      if (d < kMinPointDistance)
        return StrCat("points ", i, " and ", j, " are closer than ", kMinPointDistance, " (", d, " apart)");
    }

  std::vector<Point> poly;
  poly.reserve(n);
  for (std::size_t i = 0; i < n; ++i) poly.push_back({outline[i].x, outline[i].y, static_cast<int>(i)});

  {
    // Everything on one line is no outline at all, whatever order the points come in.
    std::size_t far = 1;
    for (std::size_t i = 1; i < poly.size(); ++i)
      if (Length(poly[i].x - poly[0].x, poly[i].y - poly[0].y) >
          Length(poly[far].x - poly[0].x, poly[far].y - poly[0].y))
        far = i;
    // The line from point 0 to the point farthest from it is the longest available base, which
    // makes the distances from it the most dependable.
    const double lx = poly[far].x - poly[0].x;
    const double ly = poly[far].y - poly[0].y;
    const double length = Length(lx, ly);
    double offLine = 0.0;
    for (const Point& p : poly)
      offLine = std::max(offLine, std::abs(Cross(lx, ly, p.x - poly[0].x, p.y - poly[0].y)) / length);
    if (offLine < kCollinearTolerance) return "has all its points on one line";
  }

  // Collinear points: drop those between their neighbours; one that turns back is a spike of no width.
  for (bool dropped = true; dropped && poly.size() >= 3;) {
    dropped = false;
    const std::size_t m = poly.size();
    for (std::size_t k = 0; k < m; ++k) {
      const Point& prev = poly[(k + m - 1) % m];
      const Point& cur = poly[k];
      const Point& next = poly[(k + 1) % m];
      const double bx = next.x - prev.x;
      const double by = next.y - prev.y;
      const double base = Length(bx, by);
      const double offLine = std::abs(Cross(bx, by, cur.x - prev.x, cur.y - prev.y)) / base;
      if (offLine >= kCollinearTolerance) continue;
      // Where cur falls between prev (0) and next (1). With prev (0,0) and next (2,0), the point
      // (1,0) gives 0.5 and is dropped, while (3,0) gives 1.5 and is a spike.
      const double along = ((cur.x - prev.x) * bx + (cur.y - prev.y) * by) / (base * base);
      if (along <= 0.0 || along >= 1.0) return StrCat("folds back on itself at point ", cur.index);
      poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(k));
      dropped = true;
      // Dropping a point changes the neighbours of those beside it, so the scan starts again.
      break;
    }
  }
  if (poly.size() < 3) return "has all its points on one line";

  const std::size_t m = poly.size();
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = i + 1; j < m; ++j) {
      // The first and last edges are neighbours as well, because the outline is closed.
      if (j == i + 1 || (i == 0 && j == m - 1)) continue;  // neighbours share a vertex
      if (SegmentsTouch(poly[i], poly[(i + 1) % m], poly[j], poly[(j + 1) % m]))
        return StrCat("crosses itself: the edge from point ", poly[i].index, " and the edge from point ", poly[j].index,
                      " meet");
    }

  std::vector<Vec2> cleaned;
  for (const Point& p : poly) cleaned.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  // Both lists are reversed together, because the loops below index into either one.
  if (SignedArea(cleaned) < 0) {
    std::reverse(poly.begin(), poly.end());
    std::reverse(cleaned.begin(), cleaned.end());
  }
  if (SignedArea(cleaned) < MinPieceArea(cleaned)) return "encloses too little area to simulate";

  std::vector<std::vector<int>> loops;
  std::vector<int> whole(m);
  std::iota(whole.begin(), whole.end(), 0);
  // An outline that is already convex and small enough stays whole; any other is triangulated and
  // merged.
  if (m <= static_cast<std::size_t>(kMaxPolygonVertices) && StrictlyConvex(poly, whole)) {
    loops.push_back(whole);
  } else {
    std::string error = Triangulate(poly, loops);
    if (!error.empty()) return error;
    MergeIntoConvexPieces(poly, loops);
  }

  // Double precision was used for the split, but the pieces are checked as the floats that are
  // handed out.
  for (const auto& loop : loops) {
    std::vector<Vec2> piece;
    for (int index : loop) piece.push_back(cleaned[static_cast<std::size_t>(index)]);
    // Slivers left by the split carry no meaningful area; Box2D could not take them anyway.
    if (CheckConvexPiece(piece).empty()) pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return "is too thin to simulate";
  return {};
}

}  // namespace engine::geometry2d
