#pragma once
// The engine's own blitter: draws straight into an ARGB8888 surface, nearest texel at each pixel
// centre, multiplied by a tint, blended over the target as SDL's BLEND mode does (source colour
// times its alpha plus the target times the rest, the alpha likewise). SDL's software renderer takes
// a slow general path for every blended triangle and for rotated copies; this one is what keeps a
// frame of a full level within its budget on a machine without a GPU, headless and in a window.
//
// Every call leaves the pixels outside `clip` (and outside the target) alone. Art must be ARGB8888
// with straight alpha; null art draws a plain tint.
//
// Blending into a transparent layer with these calls leaves it premultiplied (colour already times
// alpha), which is what BlitPremultiplied puts over a frame: a shape drawn once into a layer and
// then laid over the frame gives the pixels it would have given drawn straight onto the frame.

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// `origin` is where texel (0, 0)'s corner lands, `axisU` and `axisV` the texture's full width and
// height as target vectors (pixels).
void BlitParallelogram(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, Vec2 origin, Vec2 axisU,
                       Vec2 axisV, SDL_Color tint);

enum class TextureWrap {
  Clamp,   // coordinates past 0..1 take the edge texel (lines, edges)
  Repeat,  // the texture tiles (fills)
};

// Triangles (index triples into the vertices, positions in target pixels): a pixel is drawn when its
// centre lies inside, and a pixel on an edge two triangles share is drawn once, so a strip of
// half-transparent triangles shows no seams. Texture coordinates are interpolated across each
// triangle; each triangle takes its first vertex's colour as its tint (every batch the engine makes
// is of one colour).
void BlitTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, const SDL_Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount, TextureWrap wrap);

// Writes the pixel value over the rectangle, without blending.
void FillPixels(SDL_Surface* target, const SDL_Rect& rect, Uint32 argb);

// Copies the source's rows as they are (no blending), its top-left corner at (x, y).
void CopyPixels(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* source, int x, int y);

// Where a picture's rows hold anything: runs of opaque pixels (copied) and of partly transparent
// ones (blended); fully transparent pixels are skipped.
struct LayerRuns {
  struct Run {
    int x0, x1;
    bool opaque;
  };
  std::vector<Run> runs;
  std::vector<int> rowStart;  // the first run of each row; one more entry than rows

  static LayerRuns Of(const SDL_Surface* layer);
  // Whether every pixel of the area (in the picture's pixels) is opaque.
  bool OpaqueOver(const SDL_Rect& area) const;
};

// Lays a premultiplied layer over the target, its top-left corner at (x, y).
void BlitPremultiplied(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* layer, const LayerRuns& runs,
                       int x, int y);
// Lays art (straight alpha) over the target at its own size, its top-left corner at (x, y): the
// same pixels BlitParallelogram gives for it there, by runs.
void BlitArtRuns(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, const LayerRuns& runs, int x,
                 int y);

// The layer's pixels with the alpha divided out again (straight alpha, for SDL's BLEND), into a
// new surface; null when it cannot be made.
SDL_Surface* UnpremultipliedCopy(const SDL_Surface* layer);

}  // namespace engine
