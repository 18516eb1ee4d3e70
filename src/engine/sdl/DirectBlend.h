#pragma once
// Blending into a 32-bit ARGB surface without SDL's generic per-pixel
// blitters, for what a story screen does every frame of a fade: a
// translucent full-screen fill (the transition cover, the dark cover behind
// the answers) and a picture drawn part transparent (a couple or a panel
// fading in). Two colour channels are worked on at once in one 32-bit word
// and every product is divided by 255 with rounding (SDL truncates, so the
// two differ by a level or two), so the loops are short
// and the compiler can vectorise them. The arithmetic is SDL's blend:
// colour = source * a + target * (1 - a), alpha = a + target alpha * (1 - a).

#include <SDL.h>

#include "engine/render/DrawList.h"

namespace engine::sdl {

// Whether a surface can be worked on directly (ARGB8888, not run-length encoded).
bool DirectlyBlendable(const SDL_Surface& surface);

// Fills the area (clipped to the target) with the colour, blended by its alpha.
void FillBlended(SDL_Surface& target, SDL_Rect area, render::Color colour);

// Draws picture at `at` (its own size, clipped to the target), each pixel's
// alpha scaled by `alpha`.
void BlitFaded(const SDL_Surface& picture, SDL_Surface& target, SDL_Rect at, Uint8 alpha);

// Scales every pixel's alpha by `alpha` (a picture made part transparent for good).
void ScaleAlpha(SDL_Surface& surface, Uint8 alpha);

}  // namespace engine::sdl
