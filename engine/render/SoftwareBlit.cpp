#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  if (target == nullptr || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (art != nullptr && art->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const double det = static_cast<double>(axisU.x) * axisV.y - static_cast<double>(axisU.y) * axisV.x;
  if (std::fabs(det) < 1e-9 || tint.a == 0) return;

  // Bounds of the four corners, within the clip and the surface.
  const Vec2 corners[4] = {origin, origin + axisU, origin + axisU + axisV, origin + axisV};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const int clipX0 = std::max(clip.x, 0), clipY0 = std::max(clip.y, 0);
  const int clipX1 = std::min(clip.x + clip.w, target->w), clipY1 = std::min(clip.y + clip.h, target->h);
  const int y0 = std::max(clipY0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(clipY1, static_cast<int>(std::ceil(maxY)));
  if (y0 >= y1) return;

  // (u, v) of a target point q: the inverse of q = origin + u * axisU + v * axisV.
  const double iuX = axisV.y / det, iuY = -axisV.x / det;
  const double ivX = -axisU.y / det, ivY = axisU.x / det;
  const int artW = art != nullptr ? art->w : 1;
  const int artH = art != nullptr ? art->h : 1;
  const bool whiteRgb = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const bool white = whiteRgb && tint.a == 255;
  const std::uint32_t plain =
      (std::uint32_t{tint.a} << 24) | (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | tint.b;

  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5 - origin.y;
    // At pixel centre x + 0.5: u = u0 + iuX * x, v = v0 + ivX * x.
    const double u0 = iuX * (0.5 - origin.x) + iuY * py;
    const double v0 = ivX * (0.5 - origin.x) + ivY * py;
    double lo = clipX0, hi = clipX1;
    Narrow(u0, iuX, lo, hi);
    Narrow(v0, ivX, lo, hi);
    if (!(hi > lo)) continue;
    const int xStart = std::max(clipX0, static_cast<int>(std::ceil(lo - 1e-9)));
    const int xEnd = std::min(clipX1, static_cast<int>(std::ceil(hi - 1e-9)));
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
    if (art == nullptr) {
      for (int x = xStart; x < xEnd; ++x) row[x] = Blend(plain, row[x]);
      continue;
    }
    // Texel coordinates in 16.16 fixed point, stepped along the row.
    constexpr double kOne = 65536.0;
    const auto fixed = [](double value) { return static_cast<std::int64_t>(std::floor(value * kOne)); };
    std::int64_t tu = fixed((u0 + iuX * xStart) * artW), tv = fixed((v0 + ivX * xStart) * artH);
    const std::int64_t du = fixed(iuX * artW), dv = fixed(ivX * artH);
    const auto* pixels = static_cast<const std::uint8_t*>(art->pixels);
    const int pitch = art->pitch;
    for (int x = xStart; x < xEnd; ++x, tu += du, tv += dv) {
      const auto tx = static_cast<std::uint64_t>(tu >> 16), ty = static_cast<std::uint64_t>(tv >> 16);
      if (tx >= static_cast<std::uint64_t>(artW) || ty >= static_cast<std::uint64_t>(artH)) continue;  // edge rounding
      const std::uint32_t texel = reinterpret_cast<const std::uint32_t*>(pixels + ty * pitch)[tx];
      if (white) {
        const std::uint32_t a = texel >> 24;
        if (a == 255)
          row[x] = texel;
        else if (a != 0)
          row[x] = Blend(texel, row[x]);
      } else if (whiteRgb) {
        row[x] = Blend(Fade(texel, tint.a), row[x]);
      } else {
        row[x] = Blend(Tint(texel, tint), row[x]);
      }
    }
  }
}

}  // namespace engine
