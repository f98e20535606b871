/*
 * Checks the geometry helpers by properties of their output instead of exact triangle lists, which
 * leaves the triangulation free to cut an outline differently. Polygons are judged by the total
 * area of their triangles, line strips by vertex and index counts and the first corners.
 */
#include "engine/render/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;

namespace {

// The absolute value makes the sum independent of winding. Overlapping triangles count twice and
// gaps are missing, so a wrong cut usually shows as a wrong total.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& t) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    area += std::fabs(engine::Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]])) * 0.5f;
  return area;
}

TEST(TriangulatePolygon, CoversConvexAndConcaveOutlinesInEitherWinding) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float area;
  };
  // Areas are worked out by hand: the L is 3x1 plus 1x2 = 5, and the dipped ground is 6x2 = 12
  // less a dip 2 wide and 0.5 deep, 0.5, which leaves 11.5.
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
      {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4.0f},
      {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0f},
      {"ground with a dip", {{-3, -5}, {3, -5}, {3, -3}, {1, -3}, {0, -3.5f}, {-1, -3}, {-3, -3}}, 11.5f},
      {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2.0f},
  };
  for (const Case& c : cases) {
    const std::vector<int> triangles = engine::TriangulatePolygon(c.points);
    EXPECT_EQ(triangles.size() % 3, 0u) << c.name;
    EXPECT_NEAR(TriangleArea(c.points, triangles), c.area, 1e-4f) << c.name;
  }
}

TEST(TriangulatePolygon, AnswersNothingForDegenerateInput) {
  EXPECT_TRUE(engine::TriangulatePolygon({}).empty());
  EXPECT_TRUE(engine::TriangulatePolygon({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(engine::TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}}).empty());
}

TEST(PolylineStrip, SkipsRepeatsAndNeedsTwoDistinctPoints) {
  engine::GeometryBatch batch;
  engine::AddPolylineStrip(batch, {{5, 5}, {5, 5}}, 2.0f, SDL_Color{255, 255, 255, 255}, false);
  EXPECT_TRUE(batch.Empty());
  // The third argument acts as the half width, so 2 puts corners at y = 2 and y = -2. Three
  // distinct points make two segments, hence 2 x 2 x 3 = 12 indices.
  engine::AddPolylineStrip(batch, {{0, 0}, {0, 0}, {10, 0}, {10, 10}}, 2.0f, SDL_Color{255, 255, 255, 255}, false);
  EXPECT_EQ(batch.Vertices().size(), 6u);  // two per distinct point
  EXPECT_EQ(batch.Indices().size(), 12u);  // two triangles per segment
  // A straight segment's corners sit one half width off the line.
  EXPECT_FLOAT_EQ(batch.Vertices()[0].position.y, 2.0f);
  EXPECT_FLOAT_EQ(batch.Vertices()[1].position.y, -2.0f);
}

}  // namespace
