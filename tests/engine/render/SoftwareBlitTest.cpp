// The engine's blitter on small surfaces: what triangles cover, how textures wrap, and that a
// shape laid over the frame from a premultiplied layer gives the pixels it gives drawn straight.
#include "engine/render/SoftwareBlit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/RenderDevice.h"

using namespace engine;

namespace {

SurfacePtr Surface(int w, int h, Uint32 fill) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, fill);
  return s;
}

Uint32 At(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

void Draw(SDL_Surface* target, const GeometryBatch& batch, const SDL_Surface* art = nullptr,
          TextureWrap wrap = TextureWrap::Clamp, SDL_Rect clip = {0, 0, 1000, 1000}) {
  BlitTriangles(target, clip, art, batch.Vertices().data(), static_cast<int>(batch.Vertices().size()),
                batch.Indices().data(), static_cast<int>(batch.Indices().size()), wrap);
}

// A quad of two triangles over [x0, x1) x [y0, y1), texture coordinates 0..uvMax.
GeometryBatch Quad(float x0, float y0, float x1, float y1, SDL_Color color, float uvMax = 1.0f) {
  GeometryBatch batch;
  const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Vec2 uvs[4] = {{0, 0}, {uvMax, 0}, {uvMax, uvMax}, {0, uvMax}};
  batch.AddQuad(corners, uvs, color);
  return batch;
}

// Pixel centres inside are drawn; the diagonal the two triangles share is drawn once, so a
// half-transparent quad is even all over, and its pixels are exactly those of its area.
TEST(SoftwareBlit, TrianglesSharingAnEdgeDrawItsPixelsOnce) {
  const struct {
    float x0, y0, x1, y1;
    int drawn;
  } cases[] = {
      {2, 2, 10, 8, 48},            // whole pixels
      {2.5f, 2.5f, 10.5f, 8.5f, 48},  // pixel centres on the edges: left and top in, right and bottom out
      {2.2f, 2.7f, 9.9f, 8.4f, 40},  // columns 2..9, rows 3..7
      {3, 3, 3.4f, 9, 0},  // too thin to hold a pixel centre
  };
  for (const auto& c : cases) {
    SurfacePtr target = Surface(16, 12, 0xFF000000u);
    Draw(target.get(), Quad(c.x0, c.y0, c.x1, c.y1, {255, 255, 255, 128}));
    int drawn = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        const Uint32 p = At(target.get(), x, y);
        if (p == 0xFF000000u) continue;
        ++drawn;
        EXPECT_EQ(p, 0xFF808080u) << x << "," << y << " of " << c.x0 << "," << c.y0;  // blended once
      }
    EXPECT_EQ(drawn, c.drawn) << c.x0 << "," << c.y0;
  }
}

// A fill repeats its texture; a line's texture stops at its edge texel; nothing lands outside the clip.
TEST(SoftwareBlit, TexturesRepeatOrClampAndTheClipHolds) {
  SurfacePtr art = Surface(2, 1, 0xFFFF0000u);  // red, blue
  reinterpret_cast<Uint32*>(art->pixels)[1] = 0xFF0000FFu;
  const GeometryBatch quad = Quad(0, 0, 8, 1, {255, 255, 255, 255}, 2.0f);  // two repeats across
  const struct {
    TextureWrap wrap;
    Uint32 row[8];
  } cases[] = {
      {TextureWrap::Repeat, {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu,
                             0xFF0000FFu}},
      {TextureWrap::Clamp, {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu,
                            0xFF0000FFu}},
  };
  for (const auto& c : cases) {
    SurfacePtr target = Surface(8, 1, 0xFF000000u);
    Draw(target.get(), quad, art.get(), c.wrap);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(target.get(), x, 0), c.row[x]) << x;
  }
  SurfacePtr target = Surface(8, 1, 0xFF000000u);
  Draw(target.get(), quad, art.get(), TextureWrap::Repeat, {3, 0, 2, 1});
  for (int x = 0; x < 8; ++x) EXPECT_EQ(At(target.get(), x, 0) == 0xFF000000u, x < 3 || x >= 5) << x;
}

// Geometry from data files may lie far off the frame, be vast or not be finite: it is cut to the
// frame (a quad over all of it fills it) and never overflows a pixel conversion.
TEST(SoftwareBlit, FarVastOrNonFiniteGeometryIsCutToTheFrame) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    float x0, y0, x1, y1;
    bool fills;
  } cases[] = {
      {"far off", 1e12f, 1e12f, 2e12f, 2e12f, false},
      {"vast over the frame", -1e12f, -1e12f, 1e12f, 1e12f, true},
      {"infinite", -inf, -inf, inf, inf, false},
      {"NaN", nan, 0, 4, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SurfacePtr triangles = Surface(8, 6, 0xFF000000u);
    Draw(triangles.get(), Quad(c.x0, c.y0, c.x1, c.y1, {255, 255, 255, 255}, 3.0f), nullptr, TextureWrap::Repeat);
    SurfacePtr parallelogram = Surface(8, 6, 0xFF000000u);
    BlitParallelogram(parallelogram.get(), {0, 0, 8, 6}, nullptr, {c.x0, c.y0}, {c.x1 - c.x0, 0}, {0, c.y1 - c.y0},
                      {255, 255, 255, 255});
    if (!c.fills) continue;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(At(triangles.get(), x, y), 0xFFFFFFFFu) << x << "," << y;
        EXPECT_EQ(At(parallelogram.get(), x, y), 0xFFFFFFFFu) << x << "," << y;
      }
  }
}

// A layer drawn over transparency holds premultiplied colour; laid over a frame it gives what the
// same triangles give drawn onto the frame itself (within rounding), opaque or not.
TEST(SoftwareBlit, ALayerLaidOverTheFrameMatchesDrawingStraight) {
  const SDL_Color colors[] = {{200, 120, 40, 255}, {200, 120, 40, 160}, {10, 250, 90, 30}};
  for (const SDL_Color& color : colors) {
    GeometryBatch shape = Quad(1, 1, 9, 6, color);
    const GeometryBatch over = Quad(4, 3, 12, 9, {30, 60, 240, 200});
    SurfacePtr straight = Surface(14, 10, 0xFF406080u);
    Draw(straight.get(), shape);
    Draw(straight.get(), over);

    SurfacePtr layer = Surface(14, 10, 0);
    Draw(layer.get(), shape);
    Draw(layer.get(), over);
    const LayerRuns runs = LayerRuns::Of(layer.get());
    SurfacePtr laid = Surface(14, 10, 0xFF406080u);
    BlitPremultiplied(laid.get(), {0, 0, 14, 10}, layer.get(), runs, 0, 0);

    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 14; ++x) {
        const Uint32 a = At(straight.get(), x, y), b = At(laid.get(), x, y);
        for (int shift = 0; shift < 32; shift += 8)
          EXPECT_LE(std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)), 1)
              << x << "," << y << " alpha " << int{color.a};
      }
  }
}

}  // namespace
