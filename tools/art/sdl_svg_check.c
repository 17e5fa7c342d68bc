/* Loads SVG pictures the way the game does (SDL2_image, which rasterises with
 * nanosvg) and prints, per file, whether it loaded and how much of the picture
 * is covered (mean alpha, 0..1). With -o DIR it also writes each raster as PNG
 * so the pictures can be looked at side by side with another renderer's.
 *
 * usage: sdl_svg_check [-s SIZE] [-o DIR] FILE.svg...
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static double Coverage(SDL_Surface *s) {
  SDL_Surface *rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return -1.0;
  double sum = 0.0;
  const Uint8 *px = rgba->pixels;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) sum += px[y * rgba->pitch + x * 4 + 3] / 255.0;
  double n = (double)rgba->w * rgba->h;
  SDL_FreeSurface(rgba);
  return n > 0 ? sum / n : 0.0;
}

int main(int argc, char **argv) {
  int size = 0;
  const char *outDir = NULL;
  int first = 1;
  while (first < argc && argv[first][0] == '-') {
    if (!strcmp(argv[first], "-s") && first + 1 < argc) {
      size = atoi(argv[first + 1]);
      first += 2;
    } else if (!strcmp(argv[first], "-o") && first + 1 < argc) {
      outDir = argv[first + 1];
      first += 2;
    } else {
      fprintf(stderr, "usage: %s [-s SIZE] [-o DIR] FILE.svg...\n", argv[0]);
      return 2;
    }
  }
  int failures = 0;
  for (int i = first; i < argc; ++i) {
    SDL_RWops *rw = SDL_RWFromFile(argv[i], "rb");
    SDL_Surface *s = NULL;
    if (rw) s = size > 0 ? IMG_LoadSizedSVG_RW(rw, size, size) : IMG_LoadSVG_RW(rw);
    if (rw) SDL_RWclose(rw);
    if (!s) {
      printf("FAIL %s %s\n", argv[i], IMG_GetError());
      ++failures;
      continue;
    }
    printf("OK %s %d %d %.4f\n", argv[i], s->w, s->h, Coverage(s));
    if (outDir) {
      char path[4096];
      const char *base = strrchr(argv[i], '/');
      base = base ? base + 1 : argv[i];
      snprintf(path, sizeof path, "%s/%d_%s.png", outDir, i, base);
      IMG_SavePNG(s, path);
    }
    SDL_FreeSurface(s);
  }
  return failures ? 1 : 0;
}
