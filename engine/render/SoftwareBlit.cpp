#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  // a * b / 255, rounded, exact for 8-bit inputs.
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// The red and blue channels of an ARGB pixel (at 0x00FF00FF) times a / 255 at once, rounded like Mul255.
inline std::uint32_t MulRedBlue(std::uint32_t pixel, std::uint32_t a) {
  const std::uint32_t t = (pixel & 0x00FF00FFu) * a + 0x00800080u;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Source over destination, both ARGB8888 with straight alpha. Each weighted channel stays within
// 255 (x * a / 255 <= a), so the sums need no clamping.
inline std::uint32_t Blend(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const std::uint32_t inv = 255 - sa;
  const std::uint32_t rb = MulRedBlue(src, sa) + MulRedBlue(dst, inv);
  const std::uint32_t g = Mul255((src >> 8) & 0xFF, sa) + Mul255((dst >> 8) & 0xFF, inv);
  const std::uint32_t a = sa + Mul255(dst >> 24, inv);
  return (a << 24) | rb | (g << 8);
}

inline std::uint32_t Tint(std::uint32_t texel, SDL_Color tint) {
  const std::uint32_t a = Mul255(texel >> 24, tint.a);
  const std::uint32_t r = Mul255((texel >> 16) & 0xFF, tint.r);
  const std::uint32_t g = Mul255((texel >> 8) & 0xFF, tint.g);
  const std::uint32_t b = Mul255(texel & 0xFF, tint.b);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Only the alpha changes (a white tint with some transparency: sleeping props).
inline std::uint32_t Fade(std::uint32_t texel, std::uint32_t alpha) {
  return (Mul255(texel >> 24, alpha) << 24) | (texel & 0x00FFFFFFu);
}

// What a span of pixels is shaded with: art (or a plain tint) under a tint.
struct Shade {
  const SDL_Surface* art;
  SDL_Color tint;
  bool whiteRgb;  // the tint leaves colours alone
  bool white;     // ... and alpha too
  std::uint32_t plain;

  Shade(const SDL_Surface* a, SDL_Color t)
      : art(a),
        tint(t),
        whiteRgb(t.r == 255 && t.g == 255 && t.b == 255),
        white(whiteRgb && t.a == 255),
        plain((std::uint32_t{t.a} << 24) | (std::uint32_t{t.r} << 16) | (std::uint32_t{t.g} << 8) | t.b) {}
};

// What a texel coordinate past the art's edge does.
enum class Edge { Skip, Clamp, Repeat };

constexpr double kFixedOne = 65536.0;
// Bounded (NaN to 0) so that steps over a whole span stay far inside 64 bits whatever the geometry.
inline std::int64_t Fixed(double value) {
  constexpr double kLimit = 1125899906842624.0;  // 2^50
  const double fixed = std::floor(value * kFixedOne);
  if (!(fixed == fixed)) return 0;
  return static_cast<std::int64_t>(std::clamp(fixed, -kLimit, kLimit));
}

// A pixel coordinate bounded to [lo, hi] before it is converted (NaN to lo).
inline int PixelWithin(double value, int lo, int hi) {
  if (!(value > lo)) return lo;
  if (value >= hi) return hi;
  return static_cast<int>(value);
}

// a / b rounded down and up, for b > 0.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Narrows pixels [k0, k1) of a span to those whose texel (t + k * d) >> 16 lies in [0, size).
// Texels fall off the art only at the span's ends (rounding at the art's edge), never in between.
inline void KeepOnArt(std::int64_t t, std::int64_t d, int size, std::int64_t& k0, std::int64_t& k1) {
  const std::int64_t limit = std::int64_t{size} << 16;
  if (d == 0) {
    if (t < 0 || t >= limit) k1 = k0;
    return;
  }
  if (d > 0) {
    k0 = std::max(k0, CeilDiv(-t, d));
    k1 = std::min(k1, CeilDiv(limit - t, d));
  } else {
    k0 = std::max(k0, FloorDiv(t - limit, -d) + 1);
    k1 = std::min(k1, FloorDiv(t, -d) + 1);
  }
}

#if defined(__SSE2__)
// Four pixels at once, in 16-bit lanes (B, G, R, A of two pixels per register): the very arithmetic
// of Mul255, Tint, Fade and Blend above, lane by lane, so that either way gives the same bytes.
namespace simd {

inline __m128i Mul255(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i Alphas(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Straight source over destination: colour times alpha plus the destination times the rest; the
// alpha lane likewise (255 times alpha is alpha, exactly).
inline __m128i Over(__m128i src16, __m128i dst16) {
  const __m128i alpha = Alphas(src16);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  return _mm_add_epi16(Mul255(_mm_or_si128(src16, alphaLanes), alpha), Mul255(dst16, rest));
}

// Premultiplied source over destination.
inline __m128i OverPremultiplied(__m128i src16, __m128i dst16) {
  return _mm_add_epi16(src16, Mul255(dst16, _mm_sub_epi16(_mm_set1_epi16(255), Alphas(src16))));
}

// Four texels under a tint (in 16-bit lanes: B, G, R, A twice; null: none) blended over four pixels.
inline __m128i Shade4(__m128i texels, __m128i dst, const __m128i* tint16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = _mm_unpacklo_epi8(texels, zero), hi = _mm_unpackhi_epi8(texels, zero);
  if (tint16 != nullptr) {
    lo = Mul255(lo, *tint16);
    hi = Mul255(hi, *tint16);
  }
  return _mm_packus_epi16(Over(lo, _mm_unpacklo_epi8(dst, zero)), Over(hi, _mm_unpackhi_epi8(dst, zero)));
}

inline __m128i Tint16(SDL_Color tint) { return _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b); }
inline __m128i Fade16(std::uint8_t alpha) { return _mm_set_epi16(alpha, 255, 255, 255, alpha, 255, 255, 255); }

}  // namespace simd
#endif

// How a texel lands on the target: as it is (opaque texels copied, transparent ones leaving the
// target alone), faded, or under a tint. Put4 does four at once.
struct Opaque {
  static void Put(std::uint32_t texel, std::uint32_t& to, SDL_Color) {
    const std::uint32_t a = texel >> 24;
    if (a == 255)
      to = texel;
    else if (a != 0)
      to = Blend(texel, to);
  }
#if defined(__SSE2__)
  static void Put4(const std::uint32_t (&texels)[4], std::uint32_t* to, SDL_Color) {
    const std::uint32_t all = texels[0] & texels[1] & texels[2] & texels[3];
    if ((all >> 24) == 255) {
      std::memcpy(to, texels, sizeof texels);
      return;
    }
    if (((texels[0] | texels[1] | texels[2] | texels[3]) >> 24) == 0) return;
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), simd::Shade4(src, dst, nullptr));
  }
#endif
};
struct Faded {
  static void Put(std::uint32_t texel, std::uint32_t& to, SDL_Color tint) { to = Blend(Fade(texel, tint.a), to); }
#if defined(__SSE2__)
  static void Put4(const std::uint32_t (&texels)[4], std::uint32_t* to, SDL_Color tint) {
    const __m128i fade = simd::Fade16(tint.a);
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), simd::Shade4(src, dst, &fade));
  }
#endif
};
struct Tinted {
  static void Put(std::uint32_t texel, std::uint32_t& to, SDL_Color tint) { to = Blend(Tint(texel, tint), to); }
#if defined(__SSE2__)
  static void Put4(const std::uint32_t (&texels)[4], std::uint32_t* to, SDL_Color tint) {
    const __m128i tint16 = simd::Tint16(tint);
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), simd::Shade4(src, dst, &tint16));
  }
#endif
};

// The texel index of a coordinate that does not repeat (repeating ones stay wrapped as they step).
template <Edge kEdge>
inline std::int64_t TexelIndex(std::int64_t t, int size) {
  const std::int64_t i = t >> 16;
  if constexpr (kEdge == Edge::Clamp) return std::clamp<std::int64_t>(i, 0, size - 1);
  else return i;  // already kept on the art
}

template <Edge kEdge, class Put, bool kOneArtRow>
void ShadeTexels(std::uint32_t* row, int xStart, int xEnd, std::int64_t tu, std::int64_t tv, std::int64_t du,
                 std::int64_t dv, const SDL_Surface* art, SDL_Color tint) {
  const int artW = art->w, artH = art->h;
  const auto* pixels = static_cast<const std::uint8_t*>(art->pixels);
  const std::ptrdiff_t pitch = art->pitch;
  // A repeating texture keeps its coordinates wrapped as they step (no division per pixel).
  const std::int64_t wrapU = std::int64_t{artW} << 16, wrapV = std::int64_t{artH} << 16;
  if constexpr (kEdge == Edge::Repeat) {
    tu = ((tu % wrapU) + wrapU) % wrapU;
    tv = ((tv % wrapV) + wrapV) % wrapV;
    du %= wrapU;
    dv %= wrapV;
  }
  const auto step = [&](std::int64_t& t, std::int64_t d, std::int64_t wrap) {
    t += d;
    if constexpr (kEdge == Edge::Repeat) {
      if (t >= wrap) t -= wrap;
      else if (t < 0) t += wrap;
    }
  };
  const auto texel = [&](std::int64_t u, std::int64_t v) {
    if constexpr (kEdge == Edge::Repeat)
      return reinterpret_cast<const std::uint32_t*>(pixels + (v >> 16) * pitch)[u >> 16];
    else
      return reinterpret_cast<const std::uint32_t*>(pixels + TexelIndex<kEdge>(v, artH) * pitch)[TexelIndex<kEdge>(u, artW)];
  };
  int x = xStart;
#if defined(__SSE2__)
  for (; x + 4 <= xEnd; x += 4) {
    std::uint32_t four[4];
    for (std::uint32_t& t : four) {
      t = texel(tu, tv);
      step(tu, du, wrapU);
      if constexpr (!kOneArtRow) step(tv, dv, wrapV);
    }
    Put::Put4(four, row + x, tint);
  }
#endif
  for (; x < xEnd; ++x) {
    Put::Put(texel(tu, tv), row[x], tint);
    step(tu, du, wrapU);
    if constexpr (!kOneArtRow) step(tv, dv, wrapV);
  }
}

template <Edge kEdge, class Put>
void ShadeTexels(std::uint32_t* row, int xStart, int xEnd, std::int64_t tu, std::int64_t tv, std::int64_t du,
                 std::int64_t dv, const SDL_Surface* art, SDL_Color tint) {
  if (dv == 0)
    ShadeTexels<kEdge, Put, true>(row, xStart, xEnd, tu, tv, du, dv, art, tint);
  else
    ShadeTexels<kEdge, Put, false>(row, xStart, xEnd, tu, tv, du, dv, art, tint);
}

// Shades pixels [xStart, xEnd) of a row; texel coordinates (16.16 fixed point) start at (tu, tv)
// and step by (du, dv) per pixel.
template <Edge kEdge>
void ShadeSpan(std::uint32_t* row, int xStart, int xEnd, std::int64_t tu, std::int64_t tv, std::int64_t du,
               std::int64_t dv, const Shade& shade) {
  if (shade.art == nullptr) {
    const std::uint32_t plain = shade.plain;
    if ((plain >> 24) == 255) {
      std::fill(row + xStart, row + xEnd, plain);
      return;
    }
    int x = xStart;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i plain16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(plain)), zero);
    for (; x + 4 <= xEnd; x += 4) {
      auto* at = reinterpret_cast<__m128i*>(row + x);
      const __m128i dst = _mm_loadu_si128(at);
      _mm_storeu_si128(at, _mm_packus_epi16(simd::Over(plain16, _mm_unpacklo_epi8(dst, zero)),
                                            simd::Over(plain16, _mm_unpackhi_epi8(dst, zero))));
    }
#endif
    for (; x < xEnd; ++x) row[x] = Blend(plain, row[x]);
    return;
  }
  if constexpr (kEdge == Edge::Skip) {
    std::int64_t k0 = 0, k1 = xEnd - xStart;
    KeepOnArt(tu, du, shade.art->w, k0, k1);
    KeepOnArt(tv, dv, shade.art->h, k0, k1);
    if (k0 >= k1) return;
    tu += k0 * du;
    tv += k0 * dv;
    xEnd = xStart + static_cast<int>(k1);
    xStart += static_cast<int>(k0);
  }
  if (shade.white)
    ShadeTexels<kEdge, Opaque>(row, xStart, xEnd, tu, tv, du, dv, shade.art, shade.tint);
  else if (shade.whiteRgb)
    ShadeTexels<kEdge, Faded>(row, xStart, xEnd, tu, tv, du, dv, shade.art, shade.tint);
  else
    ShadeTexels<kEdge, Tinted>(row, xStart, xEnd, tu, tv, du, dv, shade.art, shade.tint);
}

inline std::uint32_t* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
}

inline const std::uint32_t* Row(const SDL_Surface* surface, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
}

bool IsArgb(const SDL_Surface* surface) {
  return surface != nullptr && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// The clip within the target.
SDL_Rect Within(const SDL_Surface* target, const SDL_Rect& clip) {
  const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
  const int x1 = std::min(clip.x + clip.w, target->w), y1 = std::min(clip.y + clip.h, target->h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Narrows [lo, hi) to the x where 0 <= start + slope * x < 1.
void Narrow(double start, double slope, double& lo, double& hi) {
  if (slope == 0.0) {
    if (start < 0.0 || start >= 1.0) hi = lo - 1.0;
    return;
  }
  double a = (0.0 - start) / slope;
  double b = (1.0 - start) / slope;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

}  // namespace

void BlitParallelogram(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, Vec2 origin, Vec2 axisU,
                       Vec2 axisV, SDL_Color tint) {
  if (!IsArgb(target) || (art != nullptr && !IsArgb(art))) return;
  const double det = static_cast<double>(axisU.x) * axisV.y - static_cast<double>(axisU.y) * axisV.x;
  if (std::fabs(det) < 1e-9 || tint.a == 0) return;

  // Bounds of the four corners, within the clip and the surface.
  const Vec2 corners[4] = {origin, origin + axisU, origin + axisU + axisV, origin + axisV};
  float minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  const SDL_Rect area = Within(target, clip);
  const int clipX0 = area.x, clipX1 = area.x + area.w;
  const int y0 = PixelWithin(std::floor(minY), area.y, area.y + area.h);
  const int y1 = PixelWithin(std::ceil(maxY), area.y, area.y + area.h);
  if (y0 >= y1) return;

  // (u, v) of a target point q: the inverse of q = origin + u * axisU + v * axisV.
  const double iuX = axisV.y / det, iuY = -axisV.x / det;
  const double ivX = -axisU.y / det, ivY = axisU.x / det;
  const int artW = art != nullptr ? art->w : 1;
  const int artH = art != nullptr ? art->h : 1;
  const Shade shade(art, tint);

  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5 - origin.y;
    // At pixel centre x + 0.5: u = u0 + iuX * x, v = v0 + ivX * x.
    const double u0 = iuX * (0.5 - origin.x) + iuY * py;
    const double v0 = ivX * (0.5 - origin.x) + ivY * py;
    double lo = clipX0, hi = clipX1;
    Narrow(u0, iuX, lo, hi);
    Narrow(v0, ivX, lo, hi);
    if (!(hi > lo)) continue;
    const int xStart = PixelWithin(std::ceil(lo - 1e-9), clipX0, clipX1);
    const int xEnd = PixelWithin(std::ceil(hi - 1e-9), clipX0, clipX1);
    ShadeSpan<Edge::Skip>(Row(target, y), xStart, xEnd, Fixed((u0 + iuX * xStart) * artW),
                          Fixed((v0 + ivX * xStart) * artH), Fixed(iuX * artW), Fixed(ivX * artH), shade);
  }
}

namespace {

// One triangle of BlitTriangles.
template <Edge kEdge>
void BlitTriangle(SDL_Surface* target, const SDL_Rect& area, const Shade& shade, const SDL_Vertex& a,
                  const SDL_Vertex& b, const SDL_Vertex& c) {
  const double e1x = static_cast<double>(b.position.x) - a.position.x, e1y = static_cast<double>(b.position.y) - a.position.y;
  const double e2x = static_cast<double>(c.position.x) - a.position.x, e2y = static_cast<double>(c.position.y) - a.position.y;
  const double det = e1x * e2y - e1y * e2x;
  if (!(std::fabs(det) > 1e-12)) return;
  const double minY = std::min({a.position.y, b.position.y, c.position.y});
  const double maxY = std::max({a.position.y, b.position.y, c.position.y});
  // Rows whose centre lies in [minY, maxY).
  const int y0 = PixelWithin(std::ceil(minY - 0.5), area.y, area.y + area.h);
  const int y1 = PixelWithin(std::ceil(maxY - 0.5), area.y, area.y + area.h);
  if (y0 >= y1) return;

  // Texture coordinates as planes over the target: u = ua + dudx * (x - ax) + dudy * (y - ay).
  const double du1 = static_cast<double>(b.tex_coord.x) - a.tex_coord.x, du2 = static_cast<double>(c.tex_coord.x) - a.tex_coord.x;
  const double dv1 = static_cast<double>(b.tex_coord.y) - a.tex_coord.y, dv2 = static_cast<double>(c.tex_coord.y) - a.tex_coord.y;
  const double dudx = (du1 * e2y - du2 * e1y) / det, dudy = (du2 * e1x - du1 * e2x) / det;
  const double dvdx = (dv1 * e2y - dv2 * e1y) / det, dvdy = (dv2 * e1x - dv1 * e2x) / det;
  const int artW = shade.art != nullptr ? shade.art->w : 1;
  const int artH = shade.art != nullptr ? shade.art->h : 1;

  // Each edge with its ends ordered by y, so that two triangles sharing an edge work out the same
  // crossing, to the bit, and split its pixels between them.
  struct EdgeLine {
    double x0, y0, x1, y1;
  };
  EdgeLine edges[3];
  int edgeCount = 0;
  const SDL_Vertex* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    SDL_FPoint p = corners[i]->position, q = corners[(i + 1) % 3]->position;
    if (p.y == q.y) continue;  // flat: never crossed by a row centre inside the half-open span
    if (p.y > q.y) std::swap(p, q);
    edges[edgeCount++] = {p.x, p.y, q.x, q.y};
  }

  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    double xl = 0.0, xr = 0.0;
    int crossings = 0;
    for (int i = 0; i < edgeCount; ++i) {
      const EdgeLine& e = edges[i];
      if (!(e.y0 <= cy && cy < e.y1)) continue;
      const double x = e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
      if (crossings == 0) xl = xr = x;
      else xl = std::min(xl, x), xr = std::max(xr, x);
      ++crossings;
    }
    if (crossings < 2) continue;
    // Pixels whose centre lies in [xl, xr).
    const int xStart = PixelWithin(std::ceil(xl - 0.5), area.x, area.x + area.w);
    const int xEnd = PixelWithin(std::ceil(xr - 0.5), area.x, area.x + area.w);
    if (xStart >= xEnd) continue;
    const double px = xStart + 0.5 - a.position.x, py = cy - a.position.y;
    const double u = a.tex_coord.x + dudx * px + dudy * py;
    const double v = a.tex_coord.y + dvdx * px + dvdy * py;
    ShadeSpan<kEdge>(Row(target, y), xStart, xEnd, Fixed(u * artW), Fixed(v * artH), Fixed(dudx * artW),
                     Fixed(dvdx * artH), shade);
  }
}

}  // namespace

void BlitTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, const SDL_Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount, TextureWrap wrap) {
  if (!IsArgb(target) || (art != nullptr && !IsArgb(art)) || vertices == nullptr || indices == nullptr) return;
  const SDL_Rect area = Within(target, clip);
  if (area.w <= 0 || area.h <= 0) return;
  for (int i = 0; i + 2 < indexCount; i += 3) {
    const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
    const Shade shade(art, vertices[ia].color);
    if (shade.tint.a == 0) continue;
    if (wrap == TextureWrap::Repeat)
      BlitTriangle<Edge::Repeat>(target, area, shade, vertices[ia], vertices[ib], vertices[ic]);
    else
      BlitTriangle<Edge::Clamp>(target, area, shade, vertices[ia], vertices[ib], vertices[ic]);
  }
}

void FillPixels(SDL_Surface* target, const SDL_Rect& rect, Uint32 argb) {
  if (!IsArgb(target)) return;
  const SDL_Rect area = Within(target, rect);
  for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(Row(target, y) + area.x, area.w, argb);
}

void CopyPixels(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* source, int x, int y) {
  if (!IsArgb(target) || !IsArgb(source)) return;
  const SDL_Rect area = Within(target, clip);
  const int x0 = std::max(area.x, x), y0 = std::max(area.y, y);
  const int x1 = std::min(area.x + area.w, x + source->w), y1 = std::min(area.y + area.h, y + source->h);
  if (x0 >= x1) return;
  for (int row = y0; row < y1; ++row)
    std::memcpy(Row(target, row) + x0, Row(source, row - y) + (x0 - x), static_cast<std::size_t>(x1 - x0) * 4);
}

LayerRuns LayerRuns::Of(const SDL_Surface* layer) {
  LayerRuns out;
  if (!IsArgb(layer)) return out;
  out.rowStart.reserve(static_cast<std::size_t>(layer->h) + 1);
  for (int y = 0; y < layer->h; ++y) {
    out.rowStart.push_back(static_cast<int>(out.runs.size()));
    const std::uint32_t* row = Row(layer, y);
    int x = 0;
    while (x < layer->w) {
      const std::uint32_t alpha = row[x] >> 24;
      if (alpha == 0) {
        ++x;
        continue;
      }
      const bool opaque = alpha == 255;
      const int start = x;
      while (x < layer->w && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
      out.runs.push_back({start, x, opaque});
    }
  }
  out.rowStart.push_back(static_cast<int>(out.runs.size()));
  return out;
}

bool LayerRuns::OpaqueOver(const SDL_Rect& area) const {
  if (area.w <= 0 || area.h <= 0) return true;
  if (area.y < 0 || area.y + area.h > static_cast<int>(rowStart.size()) - 1) return false;
  for (int y = area.y; y < area.y + area.h; ++y) {
    bool covered = false;
    for (int r = rowStart[y]; r < rowStart[y + 1] && !covered; ++r)
      covered = runs[r].opaque && runs[r].x0 <= area.x && runs[r].x1 >= area.x + area.w;
    if (!covered) return false;
  }
  return true;
}

namespace {

// A picture's runs laid over the target: opaque runs copied, the others blended, straight or
// premultiplied.
template <bool kPremultiplied>
void BlitRuns(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* layer, const LayerRuns& runs, int x,
              int y) {
  if (!IsArgb(target) || !IsArgb(layer) || runs.rowStart.size() != static_cast<std::size_t>(layer->h) + 1) return;
  const SDL_Rect area = Within(target, clip);
  const int y0 = std::max(area.y, y), y1 = std::min(area.y + area.h, y + layer->h);
  const int clipX0 = area.x - x, clipX1 = area.x + area.w - x;  // in layer columns
  for (int row = y0; row < y1; ++row) {
    const std::uint32_t* from = Row(layer, row - y);
    std::uint32_t* to = Row(target, row) + x;
    for (int r = runs.rowStart[row - y]; r < runs.rowStart[row - y + 1]; ++r) {
      const int r0 = std::max(runs.runs[r].x0, clipX0), r1 = std::min(runs.runs[r].x1, clipX1);
      if (r0 >= r1) continue;
      if (runs.runs[r].opaque) {
        std::memcpy(to + r0, from + r0, static_cast<std::size_t>(r1 - r0) * 4);
        continue;
      }
      int i = r0;
#if defined(__SSE2__)
      const __m128i zero = _mm_setzero_si128();
      for (; i + 4 <= r1; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
        const __m128i dLo = _mm_unpacklo_epi8(dst, zero), dHi = _mm_unpackhi_epi8(dst, zero);
        const __m128i lo = kPremultiplied ? simd::OverPremultiplied(sLo, dLo) : simd::Over(sLo, dLo);
        const __m128i hi = kPremultiplied ? simd::OverPremultiplied(sHi, dHi) : simd::Over(sHi, dHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(lo, hi));
      }
#endif
      for (; i < r1; ++i) {
        const std::uint32_t src = from[i], dst = to[i];
        if constexpr (!kPremultiplied) {
          to[i] = Blend(src, dst);
          continue;
        }
        const std::uint32_t inv = 255 - (src >> 24);
        // Premultiplied: each channel of the source is at most its alpha, so the sums stay in range.
        const std::uint32_t rb = (src & 0x00FF00FFu) + MulRedBlue(dst, inv);
        const std::uint32_t g = ((src >> 8) & 0xFF) + Mul255((dst >> 8) & 0xFF, inv);
        const std::uint32_t al = (src >> 24) + Mul255(dst >> 24, inv);
        to[i] = (al << 24) | rb | (g << 8);
      }
    }
  }
}

}  // namespace

void BlitPremultiplied(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* layer, const LayerRuns& runs,
                       int x, int y) {
  BlitRuns<true>(target, clip, layer, runs, x, y);
}

void BlitArtRuns(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, const LayerRuns& runs, int x,
                 int y) {
  BlitRuns<false>(target, clip, art, runs, x, y);
}

SDL_Surface* UnpremultipliedCopy(const SDL_Surface* layer) {
  if (!IsArgb(layer)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, layer->w, layer->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  for (int y = 0; y < layer->h; ++y) {
    const std::uint32_t* from = Row(layer, y);
    std::uint32_t* to = Row(out, y);
    for (int x = 0; x < layer->w; ++x) {
      const std::uint32_t p = from[x], a = p >> 24;
      if (a == 0 || a == 255) {
        to[x] = a == 0 ? 0 : p;
        continue;
      }
      const auto up = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
      to[x] = (a << 24) | (up((p >> 16) & 0xFF) << 16) | (up((p >> 8) & 0xFF) << 8) | up(p & 0xFF);
    }
  }
  return out;
}

}  // namespace engine
