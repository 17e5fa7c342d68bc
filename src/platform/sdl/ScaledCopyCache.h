#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/LruCache.h"

namespace verdant {

// Pictures stretched to the size they are drawn at, and opaque ones in the window's own pixel
// format, made once instead of on every frame.
//
// SDL's software renderer draws a picture at another size than its texture by stretching it
// (bilinear) into a temporary surface of the drawn size and blending that onto the frame, on
// every frame. A picture that keeps its drawn size (a panel stretched to a label's width, a
// button wider than its picture, a sky one pixel off its texture) is stretched here once, by the
// same SDL routine and at the same whole-pixel size, so drawing it becomes a one-to-one copy
// that gives the very same pixels. An opaque picture copied without blending is also converted
// once to the window's format (the conversion every copy would do), so the copy is a plain
// memory copy. Sizes still on the move (a pop, a pulse) are left to the renderer until they
// have held for a few frames.
class ScaledCopyCache {
 public:
  static constexpr int kSettleFrames = 3;

  explicit ScaledCopyCache(SDL_Renderer* renderer, size_t budgetBytes = 48u << 20);
  ~ScaledCopyCache();
  ScaledCopyCache(const ScaledCopyCache&) = delete;
  ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

  // Called once per frame, before drawing.
  void BeginFrame();
  // `source` (identified by `serial`, which no other texture ever has) stretched to w×h, in
  // `format` (0: the source's own), or null while that size has not yet held long enough (or
  // the copy cannot be made). Making one switches the render target for a moment: the caller
  // sets its clip rectangle again after a call that made one (Made() changed).
  SDL_Texture* Get(SDL_Texture* source, uint32_t serial, int w, int h, Uint32 format = 0);
  // Forgets every copy (the renderer lost its textures).
  void Clear();

  int Made() const { return made_; }
  // Copies asked for this frame that are not made yet (their size has not held long enough).
  int Unsettled() const { return unsettled_; }
  size_t Bytes() const { return copies_.Used(); }

 private:
  struct Pending {
    int64_t lastFrame = -1;
    int frames = 0;
  };
  SDL_Texture* Make(SDL_Texture* source, int w, int h, Uint32 format);
  SDL_Texture* Readable(SDL_Texture* copy, int w, int h, Uint32 format);

  SDL_Renderer* renderer_;
  LruCache<uint64_t, SDL_Texture*> copies_;  // key: serial, width, height
  std::unordered_map<uint64_t, Pending> pending_;
  int64_t frame_ = 0;
  int made_ = 0;
  int unsettled_ = 0;
};

}  // namespace verdant
