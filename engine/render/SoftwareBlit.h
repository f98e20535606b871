#pragma once
// Draws a texture-mapped parallelogram straight into an ARGB8888 surface: nearest texel at each
// pixel centre, multiplied by a tint, blended over the target as SDL's BLEND mode does. SDL's
// software renderer takes a slow general path for every blended triangle and for rotated copies;
// this one is what lets a headless frame of a full level stay within its budget.

#include <SDL2/SDL.h>

#include "engine/core/Math.h"

namespace engine {

// `origin` is where texel (0, 0)'s corner lands, `axisU` and `axisV` the texture's full width and
// height as target vectors (pixels). Pixels outside `clip` are left alone. `art` must be ARGB8888;
// null draws a plain tint.
void BlitParallelogram(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* art, Vec2 origin, Vec2 axisU,
                       Vec2 axisV, SDL_Color tint);

}  // namespace engine
