#pragma once
// Checks and splits collider outlines before they reach Box2D. Debian's Box2D keeps its assertions
// on, so a polygon with fewer than 3 usable points, points closer than its linear slop, more than 8
// vertices or no area aborts the whole process; everything here answers with a reason instead.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::geometry2d {

// Box2D's linear slop: points closer than this are not told apart by its polygon and edge code.
constexpr float kMinPointDistance = 0.005f;
// Box2D's polygon vertex limit.
constexpr int kMaxPolygonVertices = 8;

// Sizes, radii, points and positions are refused beyond this many units: past it single precision
// is too coarse for Box2D's contact and time-of-impact code, which aborts the process (a box 1e10
// wide is enough).
constexpr float kMaxCoordinate = 10000.0f;

bool IsFinite(float value);
bool IsFinite(Vec2 value);
// Finite and no farther than kMaxCoordinate from 0 (each axis for a vector).
bool WithinLimit(float value);
bool WithinLimit(Vec2 value);

// Signed area, positive for counter-clockwise outlines.
double SignedArea(const std::vector<Vec2>& outline);

// The smallest area a convex piece may have for Box2D to compute its centroid and mass reliably
// in single precision; it grows with the square of the piece's extent.
double MinPieceArea(const std::vector<Vec2>& piece);

// Checks one convex counter-clockwise piece of at most 8 vertices as Box2D will see it. Returns an
// empty string when it is usable, else the reason.
std::string CheckConvexPiece(const std::vector<Vec2>& piece);

// Splits a simple polygon (either winding, concave allowed, any number of points) into convex
// counter-clockwise pieces of at most 8 vertices each. Collinear points are dropped, slivers too thin
// to simulate are left out. Returns an empty string on success, else the reason (which names the
// offending points by their index in `outline`).
std::string SplitIntoConvexPieces(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces);

// Distance from a point to the segment [a, b].
float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b);

}  // namespace engine::geometry2d
