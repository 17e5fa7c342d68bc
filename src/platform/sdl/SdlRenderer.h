#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "platform/sdl/AssetLibrary.h"
#include "platform/sdl/ImageCache.h"
#include "platform/sdl/ScaledCopyCache.h"
#include "platform/sdl/TextCache.h"

namespace verdant {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The engine's Renderer on SDL2's 2D renderer: pictures by asset name (through ImageCache),
// labels through SDL2_ttf (through TextCache), filled rectangles and nested clip rectangles.
// Everything is in output pixels. Does not own the SDL_Renderer.
class SdlRenderer : public Renderer {
 public:
  // What one frame asked of SDL, for benchmarks: scaled copies are the expensive kind on the
  // software renderer (a stretch, then a blend of every covered pixel).
  struct FrameStats {
    int sprites = 0;            // DrawSprite calls
    int texts = 0;              // DrawText calls
    int culled = 0;             // draws that lay wholly outside the output and were dropped
    int scaledCopies = 0;       // pictures drawn at another size than their texture, or turned
    int64_t scaledPixels = 0;   // output pixels those covered
    int64_t blendedPixels = 0;  // picture pixels blended by one-to-one copies
    int splitCopies = 0;        // one-to-one copies whose opaque interior was copied unblended
    int ownBlends = 0;          // one-to-one copies that blend which the game blended itself
    int ownCopies = 0;          // one-to-one copies without blending which the game copied itself
  };

  SdlRenderer(SDL_Renderer* renderer, const AssetLibrary& assets);

  Vec2 OutputSize() const override;
  void BeginFrame(Color clear) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawRect(Rect rect, Color color) override;
  void DrawText(const TextDraw& draw) override;
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) override;
  void PushClip(Rect rect) override;
  void PopClip() override;
  // Writes a pending capture, then presents.
  void EndFrame() override;

  // The next EndFrame writes the frame to this PNG before presenting it.
  void CaptureNextFrame(std::filesystem::path png);
  // Whether the last requested capture was written (false until one was).
  bool CaptureWritten() const { return captureWritten_; }
  // The frame drawn so far, as 32-bit RGBA (byte order R, G, B, A); call before EndFrame.
  SurfacePtr ReadFrame();
  static bool SavePng(SDL_Surface* surface, const std::filesystem::path& png);

  // The textures were lost (device reset): forget them so they are made again.
  void ForgetTextures();
  // When false, EndFrame does not present (tests and benchmarks read the frame instead).
  bool present = true;
  // Whether turned pictures are filtered. Off on the software renderer, where filtering a
  // rotation costs about 100 microseconds for an icon; GPUs filter for free.
  bool smoothRotation = true;
  // Whether a translucent picture copied one to one has its opaque interior copied without
  // blending (the same pixels, fewer blended). Tests turn it off to compare.
  bool splitOpaqueCopies = true;
  // Whether one-to-one copies that blend (tinted, faded or plain) on the software renderer are
  // blended by the game itself (the same pixels as SDL's, several at a time), and plain copies
  // in the window's own format copied by it. Tests turn it off to compare.
  bool ownBlending = true;

  // The surface SDL's software renderer draws into, when it was made for a surface of the
  // caller's (SDL_CreateSoftwareRenderer) rather than for a window: tinted copies are blended
  // into it directly. Not owned.
  void DrawsInto(SDL_Surface* surface) { surface_ = surface; }

  // The statistics of the frame being drawn (or of the last one, after EndFrame).
  const FrameStats& Stats() const { return stats_; }

  // Redrawing part of a frame. The software renderer draws into the window's own surface,
  // which keeps its pixels from one frame to the next, so a frame that differs from the last
  // in a few places can be drawn only there: between BeginFrame and EndFrame, each
  // BeginDamage(box) restricts everything drawn (the clear included) to that box until
  // EndDamage(); the caller draws the whole frame's list again inside each box.
  bool KeepsFrame() const { return software_; }
  void BeginDamage(const SDL_Rect& box);
  void EndDamage();
  // The next EndFrame shows only these boxes of the window (the rest shows what it showed);
  // forgotten after that frame.
  void PresentOnly(std::vector<SDL_Rect> boxes) { presentOnly_ = std::move(boxes); }
  // What became of the last DrawSprite: whether it was drawn at all (not dropped as lying
  // outside the output, the clip or the damaged box), whether its pixels depend on the clip it
  // was drawn under (a picture SDL stretched or turned while drawing, which SDL samples from
  // the clipped part only; such a picture must be redrawn whole or not at all), and whether it
  // came from a stand-in while its size settles (so drawing it again soon looks different).
  struct SpriteOutcome {
    bool drawn = false;
    bool clipDependent = false;
    bool settling = false;
  };
  const SpriteOutcome& LastSprite() const { return lastSprite_; }

  // Whether the last frame drew a picture from a stand-in while its size settles, so the same
  // frame drawn again soon would come out sharper or cheaper.
  bool Settling() const { return images_.Unsettled() > 0 || scaled_.Unsettled() > 0; }

  ImageCache& Images() { return images_; }
  ScaledCopyCache& ScaledCopies() { return scaled_; }
  TextCache& Texts() { return texts_; }
  SDL_Renderer* Sdl() const { return renderer_; }

 private:
  void DrawSpriteNow(const SpriteDraw& draw);
  // The sprite's three kinds of draw, once its picture, tint and blend mode are chosen.
  void DrawOneToOne(const SpriteDraw& d, SDL_Texture* t, const ImageCache::Picture& pic, SDL_Color tint, bool copyOnly);
  void DrawStretched(const SpriteDraw& d, SDL_Texture* t, const ImageCache::Picture& pic, SDL_Color tint,
                     bool copyOnly);
  void DrawTurned(const SpriteDraw& d, SDL_Texture* t);
  void CountScaled(const SpriteDraw& d);
  ImageCache::Picture SlicedPicture(const SpriteDraw& d);
  void DrawSliceParts(const SpriteDraw& d, const ImageCache::SliceCuts& cx, const ImageCache::SliceCuts& cy);
  void ApplyClip();
  void FlushClear();
  void DrawFilled(SDL_Texture* texture, const SpriteDraw& d, SDL_Color tint);
  void DrawRadial(SDL_Texture* texture, const SpriteDraw& d, SDL_Color tint);
  // Whether the part of the output a draw covers can be seen (inside the output and the clip).
  bool Visible(float left, float top, float right, float bottom) const;
  // Whether SDL's software renderer would stretch the whole picture to `dst` before clipping
  // it, so that a copy stretched beforehand gives the same pixels.
  bool StretchesWhole(const SDL_Rect& dst) const;
  // Whether every pixel of `pic` drawn (stretched if need be) into `dst` that shows has full
  // alpha, so that copying gives what blending would.
  bool OpaqueWhereSeen(const ImageCache::Picture& pic, const SDL_Rect& dst) const;
  bool DrawSplit(SDL_Texture* t, const ImageCache::Picture& pic, const SDL_Rect& dst);
  bool BlendOwn(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint);
  bool CopyOwn(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint);
  bool DrawOwn(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint, bool blend);
  static constexpr int kSplitMinSide = 16;  // pixels: a smaller opaque interior is blended with the rest
  // Draws a picture far larger than the output from a raster of just the part that shows;
  // false when it is no such picture (or that raster cannot be made).
  bool DrawBackdrop(const SpriteDraw& d);

  SDL_Renderer* renderer_;
  ImageCache images_;
  TextCache texts_;
  ScaledCopyCache scaled_;
  bool software_ = false;           // SDL's software renderer, which scales and converts slowly
  Uint32 windowFormat_ = 0;         // its window's pixel format (0 when unknown)
  SDL_Surface* surface_ = nullptr;  // what it draws into, when that is no window's (DrawsInto)
  std::vector<SDL_Rect> clips_;     // each already intersected with the one below
  bool damaged_ = false;            // drawing only inside damage_ (see BeginDamage)
  SDL_Rect damage_{0, 0, 0, 0};
  SpriteOutcome lastSprite_;
  std::vector<SDL_Rect> presentOnly_;
  bool partialDraw_ = false;  // the sprite being drawn shows only part of its picture (a fill)
  bool clipEmpty_ = false;    // the current clip has no area: draw nothing
  bool clipped_ = false;      // SDL draws under clip_ (else the whole output)
  SDL_Rect clip_{0, 0, 0, 0};
  bool clearPending_ = false;
  SDL_Color clearColor_{0, 0, 0, 255};
  int outputW_ = 0;
  int outputH_ = 0;
  std::filesystem::path capturePath_;
  bool captureWritten_ = false;
  FrameStats stats_;
  std::vector<SDL_Vertex> vertices_;  // reused by radial fills
  std::vector<int> indices_;
};

}  // namespace verdant
