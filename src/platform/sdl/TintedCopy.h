#pragma once

#include <SDL.h>

namespace verdant {

// Blends a tinted or faded picture one to one onto 32-bit pixels, giving exactly the pixels
// SDL's software renderer gives for the same copy, but several pixels at a time. SDL blends a
// tinted copy one pixel at a time through its generic blitter; in the garden that is most of a
// frame's cost (the translucent HUD and footer, the clouds under the rows, tinted labels).
//
// The arithmetic is the one SDL's software renderer uses for a tinted blend, with x/255
// rounded down and a tint of (r, g, b, a):
//   a' = srcA·a/255,   c' = (src·r/255)·a'/255 (and so for g, b),
//   dst = c' + dst·(255 − a')/255,   dstA = a' + dstA·(255 − a')/255 where the target has alpha.
// Whether that holds for the SDL the game runs on is checked once per pair of formats against
// SDL's own software renderer (`Agrees`); where it does not, the caller lets SDL draw.
//
// An untinted copy (a tint of pure white) SDL blends through other blitters, with other
// arithmetic, which the game repeats too. For a source in ABGR8888 (the pictures):
//   a = srcA: 0 leaves the target as it is, 255 replaces it (alpha 255), and otherwise, with
//   the red and blue pair of each pixel packed in one 32-bit word as SDL packs it,
//   rb = ((src.rb − dst.rb)·a >> 8) + dst.rb,  g likewise,  dstA = a + (dstA·(255 − a) >> 8).
// For a source in ARGB8888 (the labels), the target's colour order:
//   a = srcA: 0 leaves the target as it is, 255 replaces it with the source pixel, and
//   otherwise c = (src·a >> 8) + (dst·(255 − a) >> 8) for each colour, and for the alpha byte
//   (src·255 >> 8) + (dst·(255 − a) >> 8).
class TintedCopy {
 public:
  // Whether these formats are blended here: a source in ARGB8888 or ABGR8888 onto a target in
  // RGB888 (XRGB8888) or ARGB8888, tinted or not.
  static bool Handles(Uint32 srcFormat, Uint32 dstFormat, bool tinted = true);

  // Blends w×h pixels of `src` (pitch in bytes) onto `dst` under `tint` (pure white: the
  // untinted blend). Formats as Handles.
  static void Blend(const void* src, int srcPitch, Uint32 srcFormat, void* dst, int dstPitch, Uint32 dstFormat, int w,
                    int h, SDL_Color tint);
  // The same, one pixel at a time: the plain statement of the arithmetic the fast one must match.
  static void BlendEach(const void* src, int srcPitch, Uint32 srcFormat, void* dst, int dstPitch, Uint32 dstFormat,
                        int w, int h, SDL_Color tint);

  // Whether Blend gives the very pixels SDL's software renderer gives when it copies a
  // streaming texture of `srcFormat`, read back through SDL_LockTexture, onto a surface of
  // `dstFormat`: under a fade, a tint and both (tinted), or untinted. Checked once per pair
  // and kind and remembered.
  static bool Agrees(Uint32 srcFormat, Uint32 dstFormat, bool tinted = true);

  // A texture of the surface's pixels. On SDL's software renderer, for the formats this class
  // blends and for the window's usual format (RGB888), it is a streaming texture in the
  // surface's own format, whose pixels the game can read back to blend tinted copies, or copy
  // plain ones, itself; elsewhere it is what SDL_CreateTextureFromSurface makes. Either way it
  // shows the same.
  static SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);
};

}  // namespace verdant
