#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "platform/sdl/TintedCopy.h"

namespace verdant {
namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void Tint(SDL_Texture* t, SDL_Color c) {
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
}

// A point on the border of the square [-1,1]² in the direction `angle` (radians, y up).
Vec2 OnSquare(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const AssetLibrary& assets)
    : renderer_(renderer),
      images_(renderer, assets.art),
      texts_(renderer, assets.regularFont, assets.boldFont),
      scaled_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software_) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 f = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (f != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(f) == 4) windowFormat_ = f;
  }
  // SDL's software renderer turns a picture five times faster without filtering.
  smoothRotation = !software_;
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(Color clear) {
  images_.BeginFrame();
  scaled_.BeginFrame();
  stats_ = {};
  clips_.clear();
  clipEmpty_ = false;
  damaged_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
  // The clear waits for the first drawing: a background picture that covers the whole output
  // makes it unnecessary, and on the software renderer it costs as much as the picture.
  clearColor_ = ToSdl(clear);
  clearPending_ = true;
}

void SdlRenderer::FlushClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, 255);
  if (damaged_) {
    // SDL's clear ignores the clip: only the damaged box is filled (the same pixels).
    SDL_RenderSetClipRect(renderer_, &damage_);
    SDL_RenderFillRect(renderer_, &damage_);
    ApplyClip();
  } else {
    SDL_RenderClear(renderer_);
  }
}

void SdlRenderer::BeginDamage(const SDL_Rect& box) {
  damaged_ = true;
  damage_ = box;
  clips_.clear();
  clearPending_ = true;  // each box starts from the clear colour, as the whole frame does
  ApplyClip();
}

void SdlRenderer::EndDamage() {
  FlushClear();  // a box nothing covered still shows the clear colour
  damaged_ = false;
  clips_.clear();
  clearPending_ = false;  // the rest of the output keeps what it shows
  ApplyClip();
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
  const int unsettled = images_.Unsettled() + scaled_.Unsettled();
  const int scaled = stats_.scaledCopies;
  const int culled = stats_.culled;
  lastSprite_ = {};
  partialDraw_ = false;
  DrawSpriteNow(d);
  lastSprite_.drawn = stats_.culled == culled && !clipEmpty_;
  lastSprite_.clipDependent = stats_.scaledCopies != scaled || partialDraw_;
  lastSprite_.settling = images_.Unsettled() + scaled_.Unsettled() != unsettled;
}

void SdlRenderer::DrawSpriteNow(const SpriteDraw& d) {
  ++stats_.sprites;
  if (clipEmpty_ || d.sprite.empty() || d.color.a <= 0.0f) return;
  if (!(d.size.x >= 0.5f && d.size.y >= 0.5f)) return;  // also refuses NaN
  if (d.fill != FillMethod::None && !(d.fillAmount > 0.0f)) return;
  {
    // Nothing of it can be seen: not even its picture is made. A turned picture stays within
    // the circle through its corners.
    const float hx = d.rotation == 0.0f ? d.size.x * 0.5f : std::hypot(d.size.x, d.size.y) * 0.5f;
    const float hy = d.rotation == 0.0f ? d.size.y * 0.5f : hx;
    if (!Visible(d.center.x - hx, d.center.y - hy, d.center.x + hx, d.center.y + hy)) {
      ++stats_.culled;
      return;
    }
  }
  const bool sliced = d.sliceBorder.Any();
  if (!sliced && d.rotation == 0.0f && !d.flipX && d.fill == FillMethod::None && clips_.empty() && DrawBackdrop(d)) {
    return;
  }
  ImageCache::Picture pic;
  if (sliced) {
    pic = SlicedPicture(d);
  } else {
    pic = images_.Get(d.sprite, d.size.x, d.size.y);
  }
  if (!pic.texture) return;
  SDL_Texture* t = pic.texture;
  const SDL_Color tint = ToSdl(d.color);
  const bool partial = d.fill != FillMethod::None && d.fillAmount < 1.0f;
  // Opaque pictures at full alpha are copied, not blended: far cheaper for large backgrounds.
  // (Blending a pixel of full alpha gives exactly that pixel, so the copy shows the same.)
  bool copyOnly = pic.opaque && tint.a == 255 && !partial;
  SDL_SetTextureBlendMode(t, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  partialDraw_ = partial;
  if (partial && d.fill == FillMethod::Radial360) {
    FlushClear();
    DrawRadial(t, d, tint);
    return;
  }
  if (partial) {
    FlushClear();
    DrawFilled(t, d, tint);
    return;
  }
  Tint(t, tint);
  if (d.rotation != 0.0f || d.flipX) {
    DrawTurned(d, t);
  } else if (pic.w == static_cast<int>(std::lround(d.size.x)) && pic.h == static_cast<int>(std::lround(d.size.y))) {
    DrawOneToOne(d, t, pic, tint, copyOnly);
  } else {
    DrawStretched(d, t, pic, tint, copyOnly);
  }
}

void SdlRenderer::CountScaled(const SpriteDraw& d) {
  ++stats_.scaledCopies;
  stats_.scaledPixels += static_cast<int64_t>(std::lround(d.size.x)) * std::lround(d.size.y);
}

// A picture made for its size: a one-to-one copy on whole pixels, sharp and cheap.
void SdlRenderer::DrawOneToOne(const SpriteDraw& d, SDL_Texture* t, const ImageCache::Picture& pic, SDL_Color tint,
                               bool copyOnly) {
  const SDL_Rect dst{static_cast<int>(std::lround(d.center.x - static_cast<float>(pic.w) * 0.5f)),
                     static_cast<int>(std::lround(d.center.y - static_cast<float>(pic.h) * 0.5f)), pic.w, pic.h};
  if (!copyOnly && tint.a == 255 && OpaqueWhereSeen(pic, dst)) {
    copyOnly = true;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  }
  const bool coversOutput = dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= outputW_ && dst.y + dst.h >= outputH_;
  if (copyOnly && windowFormat_ && pic.format != windowFormat_) {
    // Already in the window's format, the copy needs no conversion of each pixel.
    const int made = scaled_.Made();
    if (SDL_Texture* same = scaled_.Get(t, pic.serial, pic.w, pic.h, windowFormat_)) {
      if (scaled_.Made() != made) ApplyClip();  // making it switched the render target
      SDL_SetTextureBlendMode(same, SDL_BLENDMODE_NONE);
      t = same;
    }
  }
  if (copyOnly && coversOutput && clips_.empty()) {
    clearPending_ = false;  // every pixel is about to be replaced
  } else {
    FlushClear();
  }
  if (!copyOnly) {
    stats_.blendedPixels += static_cast<int64_t>(pic.w) * pic.h;
    if (splitOpaqueCopies && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255 && DrawSplit(t, pic, dst))
      return;
    if (BlendOwn(t, nullptr, dst, tint)) return;
  } else if (CopyOwn(t, nullptr, dst, tint)) {
    return;
  }
  SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

// A picture of another size than it is drawn at: on the software renderer a copy stretched
// beforehand where that gives SDL's own pixels, else SDL's float stretch.
void SdlRenderer::DrawStretched(const SpriteDraw& d, SDL_Texture* t, const ImageCache::Picture& pic, SDL_Color tint,
                                bool copyOnly) {
  const SDL_FRect dst{d.center.x - d.size.x * 0.5f, d.center.y - d.size.y * 0.5f, d.size.x, d.size.y};
  if (software_) {
    // The whole pixels SDL's software renderer draws a float rectangle at.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                         static_cast<int>(dst.h)};
    if (!copyOnly && tint.a == 255 && OpaqueWhereSeen(pic, whole)) {
      copyOnly = true;
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    if (StretchesWhole(whole)) {
      const int made = scaled_.Made();
      const Uint32 format = copyOnly && windowFormat_ ? windowFormat_ : 0;
      if (SDL_Texture* copy = scaled_.Get(t, pic.serial, whole.w, whole.h, format)) {
        if (scaled_.Made() != made) ApplyClip();  // making it switched the render target
        const bool coversOutput =
            whole.x <= 0 && whole.y <= 0 && whole.x + whole.w >= outputW_ && whole.y + whole.h >= outputH_;
        if (copyOnly && coversOutput && clips_.empty()) {
          clearPending_ = false;  // every pixel is about to be replaced
        } else {
          FlushClear();
        }
        SDL_SetTextureBlendMode(copy, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (!copyOnly && BlendOwn(copy, nullptr, whole, tint)) return;
        Tint(copy, tint);
        if (copyOnly && CopyOwn(copy, nullptr, whole, tint)) return;
        SDL_RenderCopy(renderer_, copy, nullptr, &whole);
        return;
      }
    }
  }
  FlushClear();
  CountScaled(d);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

// A turned or mirrored picture: SDL's copy with rotation, nearest-pixel unless smooth turning
// is asked for.
void SdlRenderer::DrawTurned(const SpriteDraw& d, SDL_Texture* t) {
  FlushClear();
  CountScaled(d);
  const SDL_FRect dst{d.center.x - d.size.x * 0.5f, d.center.y - d.size.y * 0.5f, d.size.x, d.size.y};
  const bool rough = d.rotation != 0.0f && !smoothRotation;
  if (rough) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -static_cast<double>(d.rotation), nullptr,
                    d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  if (rough) {
    SDL_RenderFlush(renderer_);  // the queued copy reads the texture's mode when it runs
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
}

// A nine-sliced picture is composed once at its drawn size (ImageCache::GetSliced) and then
// drawn as any picture made for its size: a one-to-one copy. While its size is on the move it
// is drawn here part by part instead, and a null picture comes back.
ImageCache::Picture SdlRenderer::SlicedPicture(const SpriteDraw& d) {
  const SliceInsets& b = d.sliceBorder;
  const ImageCache::SliceCuts cx = ImageCache::CutSide(static_cast<int>(std::lround(d.size.x)), b.left, b.right,
                                                       d.sliceSize.left, d.sliceSize.right);
  const ImageCache::SliceCuts cy = ImageCache::CutSide(static_cast<int>(std::lround(d.size.y)), b.top, b.bottom,
                                                       d.sliceSize.top, d.sliceSize.bottom);
  // Turned, mirrored and partly filled pictures are drawn from a composed one only: while
  // their size moves (a wobble, a swell), from the one of the nearest size, stretched.
  const bool standIn = d.rotation != 0.0f || d.flipX || d.fill != FillMethod::None;
  ImageCache::Picture pic = images_.GetSliced(d.sprite, b, cx, cy, standIn);
  if (!pic.texture && !standIn) DrawSliceParts(d, cx, cy);
  return pic;
}

// The nine parts stretched one by one from the picture rasterised at its borders' size.
void SdlRenderer::DrawSliceParts(const SpriteDraw& d, const ImageCache::SliceCuts& cx,
                                 const ImageCache::SliceCuts& cy) {
  const SliceInsets& b = d.sliceBorder;
  const ImageCache::Picture src =
      images_.Get(d.sprite, static_cast<float>(ImageCache::NaturalSide(cx, b.left, b.right)),
                  static_cast<float>(ImageCache::NaturalSide(cy, b.top, b.bottom)));
  if (!src.texture || cx.length <= 0 || cy.length <= 0) return;
  const SDL_Color tint = ToSdl(d.color);
  SDL_SetTextureBlendMode(src.texture, src.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Tint(src.texture, tint);
  FlushClear();
  ++stats_.scaledCopies;
  stats_.scaledPixels += static_cast<int64_t>(cx.length) * cy.length;
  const int x0 = static_cast<int>(std::lround(d.center.x - static_cast<float>(cx.length) * 0.5f));
  const int y0 = static_cast<int>(std::lround(d.center.y - static_cast<float>(cy.length) * 0.5f));
  const std::array<int, 4> sx = ImageCache::SourceCuts(src.w, b.left, b.right, cx);
  const std::array<int, 4> sy = ImageCache::SourceCuts(src.h, b.top, b.bottom, cy);
  const std::array<int, 4> dx{0, cx.a, cx.length - cx.b, cx.length};
  const std::array<int, 4> dy{0, cy.a, cy.length - cy.b, cy.length};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect from{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const SDL_Rect to{x0 + dx[i], y0 + dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
      SDL_RenderCopy(renderer_, src.texture, &from, &to);
    }
  }
}

// A translucent picture copied one to one, untinted: its opaque interior is copied without
// blending (a pixel of full alpha blends to exactly itself) and only the edges around it are
// blended. False when the interior is too small to be worth the extra copies.
bool SdlRenderer::DrawSplit(SDL_Texture* t, const ImageCache::Picture& pic, const SDL_Rect& dst) {
  const SDL_Rect& in = pic.solid;
  if (in.w < kSplitMinSide || in.h < kSplitMinSide) return false;
  if (static_cast<int64_t>(in.w) * in.h * 4 < static_cast<int64_t>(pic.w) * pic.h) return false;
  const int right = in.x + in.w;
  const int bottom = in.y + in.h;
  auto copy = [&](SDL_Texture* from, const SDL_Rect& src) {
    if (src.w <= 0 || src.h <= 0) return;
    const SDL_Rect to{dst.x + src.x, dst.y + src.y, src.w, src.h};
    if (from == t ? BlendOwn(t, &src, to, {255, 255, 255, 255}) : CopyOwn(from, &src, to, {255, 255, 255, 255})) {
      return;
    }
    SDL_RenderCopy(renderer_, from, &src, &to);
  };
  // The interior comes from a copy in the window's format when there is one: a plain memory
  // copy, with no conversion of each pixel.
  SDL_Texture* inner = t;
  if (windowFormat_ && pic.format != windowFormat_) {
    const int made = scaled_.Made();
    if (SDL_Texture* same = scaled_.Get(t, pic.serial, pic.w, pic.h, windowFormat_)) {
      if (scaled_.Made() != made) ApplyClip();  // making it switched the render target
      inner = same;
    }
  }
  SDL_SetTextureBlendMode(inner, SDL_BLENDMODE_NONE);
  copy(inner, in);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  copy(t, {0, 0, pic.w, in.y});
  copy(t, {0, bottom, pic.w, pic.h - bottom});
  copy(t, {0, in.y, in.x, in.h});
  copy(t, {right, in.y, pic.w - right, in.h});
  ++stats_.splitCopies;
  stats_.blendedPixels -= static_cast<int64_t>(in.w) * in.h;
  return true;
}

// Horizontal and vertical fills show a band of the picture, measured in the picture's own
// space (so a flipped picture fills from the mirrored side, as a mirrored bar should).
void SdlRenderer::DrawFilled(SDL_Texture* t, const SpriteDraw& d, SDL_Color tint) {
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  const float amount = Mathf::Clamp01(d.fillAmount);
  // The visible part in picture coordinates (0..1, y down).
  float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
  if (d.fill == FillMethod::Horizontal) {
    if (d.fillOrigin == 1) u0 = 1.0f - amount;
    else u1 = amount;  // 0 left, 1 right
  } else {
    if (d.fillOrigin == 1) v1 = amount;
    else v0 = 1.0f - amount;  // 0 bottom, 1 top
  }
  const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                     static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                     static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw))),
                     static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th)))};
  if (src.w <= 0 || src.h <= 0) return;
  const float left = d.center.x - d.size.x * 0.5f;
  const float top = d.center.y - d.size.y * 0.5f;
  const float su0 = d.flipX ? 1.0f - u1 : u0;
  const SDL_FRect dst{left + su0 * d.size.x, top + v0 * d.size.y, (u1 - u0) * d.size.x, (v1 - v0) * d.size.y};
  // Rotate about the whole picture's centre, not the band's.
  const SDL_FPoint pivot{d.center.x - dst.x, d.center.y - dst.y};
  Tint(t, tint);
  SDL_RenderCopyExF(renderer_, t, &src, &dst, -static_cast<double>(d.rotation), &pivot,
                    d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// A radial fill is a fan of triangles from the centre to the square's border, swept from the
// origin side through fillAmount of a turn.
void SdlRenderer::DrawRadial(SDL_Texture* t, const SpriteDraw& d, SDL_Color tint) {
  constexpr float kTurn = 2.0f * Mathf::PI;
  constexpr float kStart[] = {-0.25f * kTurn, 0.0f, 0.25f * kTurn, 0.5f * kTurn};  // bottom, right, top, left
  const float a0 = kStart[std::clamp(d.fillOrigin, 0, 3)];
  const float dir = d.fillClockwise ? -1.0f : 1.0f;  // y up: clockwise lowers the angle
  const float sweep = Mathf::Clamp01(d.fillAmount) * kTurn;

  const float rad = d.rotation * Mathf::Deg2Rad;
  const float cr = std::cos(rad), sr = std::sin(rad);
  const float hx = d.size.x * 0.5f, hy = d.size.y * 0.5f;
  auto vertex = [&](Vec2 n) {
    // n: picture space, -1..1, y up. Mirror, scale, rotate counter-clockwise, then to screen.
    const float px = (d.flipX ? -n.x : n.x) * hx;
    const float py = n.y * hy;
    const float rx = px * cr - py * sr;
    const float ry = px * sr + py * cr;
    SDL_Vertex v;
    v.position = {d.center.x + rx, d.center.y - ry};
    v.color = tint;
    v.tex_coord = {(n.x + 1.0f) * 0.5f, (1.0f - n.y) * 0.5f};
    return v;
  };

  vertices_.clear();
  indices_.clear();
  vertices_.push_back(vertex({0.0f, 0.0f}));
  vertices_.push_back(vertex(OnSquare(a0)));
  // Corners of the square the sweep passes, at odd multiples of 45 degrees.
  const float eighth = kTurn / 8.0f;
  float offset = 0.0f;
  {
    // Distance along the sweep from a0 to the first corner.
    const float rel = dir > 0.0f ? a0 : -a0;
    float first = std::ceil((rel - eighth) / (kTurn / 4.0f)) * (kTurn / 4.0f) + eighth - rel;
    if (first <= 1e-5f) first += kTurn / 4.0f;
    offset = first;
  }
  for (float s = offset; s < sweep - 1e-5f; s += kTurn / 4.0f) {
    vertices_.push_back(vertex(OnSquare(a0 + dir * s)));
  }
  vertices_.push_back(vertex(OnSquare(a0 + dir * sweep)));
  for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  // The vertex colours carry the tint; the texture's own modulation must not apply twice.
  Tint(t, {255, 255, 255, 255});
  SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void SdlRenderer::DrawRect(Rect rect, Color color) {
  if (clipEmpty_ || color.a <= 0.0f || !(rect.w > 0.0f && rect.h > 0.0f)) return;
  FlushClear();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
}

bool SdlRenderer::Visible(float left, float top, float right, float bottom) const {
  float x0 = 0.0f, y0 = 0.0f, x1 = static_cast<float>(outputW_), y1 = static_cast<float>(outputH_);
  if (damaged_) {
    x0 = static_cast<float>(damage_.x);
    y0 = static_cast<float>(damage_.y);
    x1 = static_cast<float>(damage_.x + damage_.w);
    y1 = static_cast<float>(damage_.y + damage_.h);
  }
  if (!clips_.empty()) {
    const SDL_Rect& c = clips_.back();
    x0 = std::max(x0, static_cast<float>(c.x));
    y0 = std::max(y0, static_cast<float>(c.y));
    x1 = std::min(x1, static_cast<float>(c.x + c.w));
    y1 = std::min(y1, static_cast<float>(c.y + c.h));
  }
  return right > x0 && bottom > y0 && left < x1 && top < y1;
}

// A backdrop that reaches far past every edge of the output (a sky that follows the camera)
// is rasterised only where it shows, at the output's own size, and copied one to one.
bool SdlRenderer::DrawBackdrop(const SpriteDraw& d) {
  const Rect drawn{d.center.x - d.size.x * 0.5f, d.center.y - d.size.y * 0.5f, d.size.x, d.size.y};
  const float w = static_cast<float>(outputW_), h = static_cast<float>(outputH_);
  const bool covers = drawn.x <= 0.0f && drawn.y <= 0.0f && drawn.x + drawn.w >= w && drawn.y + drawn.h >= h;
  if (!covers || drawn.w * drawn.h < 2.0f * w * h) return false;
  const ImageCache::Picture pic = images_.GetVisiblePart(d.sprite, drawn, outputW_, outputH_);
  if (!pic.texture) return false;
  const SDL_Color tint = ToSdl(d.color);
  SDL_Texture* t = pic.texture;
  const bool copyOnly = pic.opaque && tint.a == 255;
  if (copyOnly && windowFormat_ && pic.format != windowFormat_) {
    const int made = scaled_.Made();
    if (SDL_Texture* same = scaled_.Get(t, pic.serial, pic.w, pic.h, windowFormat_)) {
      if (scaled_.Made() != made) ApplyClip();
      t = same;
    }
  }
  if (copyOnly) {
    clearPending_ = false;  // every pixel is about to be replaced
  } else {
    FlushClear();
  }
  SDL_SetTextureBlendMode(t, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Tint(t, tint);
  const SDL_Rect dst{0, 0, pic.w, pic.h};
  if (!(copyOnly && CopyOwn(t, nullptr, dst, tint))) SDL_RenderCopy(renderer_, t, nullptr, &dst);
  return true;
}

bool SdlRenderer::OpaqueWhereSeen(const ImageCache::Picture& pic, const SDL_Rect& dst) const {
  if (pic.opaque) return true;
  if (pic.opaqueBottom <= pic.opaqueTop || dst.h <= 0) return false;
  int y0 = 0, y1 = outputH_;
  if (!clips_.empty()) {
    y0 = std::max(y0, clips_.back().y);
    y1 = std::min(y1, clips_.back().y + clips_.back().h);
  }
  // The rows of the drawing that show.
  const int first = std::max(dst.y, y0) - dst.y;
  const int end = std::min(dst.y + dst.h, y1) - dst.y;
  if (end <= first) return true;
  if (dst.h == pic.h) return first >= pic.opaqueTop && end <= pic.opaqueBottom;
  // Stretched: a row mixes the two nearest rows of the picture; one more each side to be safe.
  const double k = static_cast<double>(pic.h) / static_cast<double>(dst.h);
  const double a = (first + 0.5) * k - 0.5;
  const double b = (end - 0.5) * k - 0.5;
  return std::floor(a) - 1.0 >= pic.opaqueTop && std::ceil(b) + 1.0 < pic.opaqueBottom;
}

bool SdlRenderer::StretchesWhole(const SDL_Rect& dst) const {
  if (dst.w <= 0 || dst.h <= 0) return false;
  // Reaching past the output: SDL stretches the whole picture into a temporary surface and
  // copies the part that shows.
  if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > outputW_ || dst.y + dst.h > outputH_) return true;
  // Inside the output: SDL stretches only the part inside the clip, which is the whole
  // picture only when the clip does not cut it.
  if (clips_.empty()) return true;
  const SDL_Rect& c = clips_.back();
  return dst.x >= c.x && dst.y >= c.y && dst.x + dst.w <= c.x + c.w && dst.y + dst.h <= c.y + c.h;
}

void SdlRenderer::DrawText(const TextDraw& d) {
  ++stats_.texts;
  const bool rimmed = d.Rimmed();
  const float opacity = Mathf::Clamp01(d.opacity);
  if (clipEmpty_ || d.text.empty() || opacity <= 0.0f) return;
  if (rimmed ? d.color.a <= 0.0f && d.outlineColor.a <= 0.0f : d.color.a <= 0.0f) return;
  // Labels run right and down from their position, a line box at most about twice the size
  // high (and a rim further on every side): one wholly past an edge of the output is not even
  // rendered.
  const float reach = rimmed ? d.outlineWidth + 1.0f : 0.0f;
  if (!Visible(d.position.x - reach, d.position.y - reach, 1e9f, d.position.y + 2.0f * d.pixelSize + 2.0f + reach)) {
    ++stats_.culled;
    return;
  }
  // Whole pixels keep the glyphs as sharp as they were rendered.
  const int x = static_cast<int>(std::lround(d.position.x));
  const int y = static_cast<int>(std::lround(d.position.y));
  if (rimmed) {
    // The rim's copies fall where each would have been rounded to on its own.
    const float w = d.outlineWidth;
    TextCache::Rim rim;
    rim.left = x - static_cast<int>(std::lround(d.position.x - w));
    rim.right = static_cast<int>(std::lround(d.position.x + w)) - x;
    rim.top = y - static_cast<int>(std::lround(d.position.y - w));
    rim.bottom = static_cast<int>(std::lround(d.position.y + w)) - y;
    const TextCache::Label* label =
        texts_.GetRimmed(d.text, d.pixelSize, d.bold, ToSdl(d.color), ToSdl(d.outlineColor), rim);
    if (!label) return;
    FlushClear();
    const SDL_Color fade{255, 255, 255, Channel(opacity)};
    const SDL_Rect dst{x - rim.left, y - rim.top, label->w, label->h};
    if (BlendOwn(label->texture, nullptr, dst, fade)) return;
    Tint(label->texture, fade);
    SDL_RenderCopy(renderer_, label->texture, nullptr, &dst);
    return;
  }
  const TextCache::Label* label = texts_.Get(d.text, d.pixelSize, d.bold);
  if (!label) return;
  FlushClear();
  Color c = d.color;
  c.a *= opacity;
  const SDL_Color tint = ToSdl(c);
  const SDL_Rect dst{x, y, label->w, label->h};
  if (BlendOwn(label->texture, nullptr, dst, tint)) return;
  Tint(label->texture, tint);
  SDL_RenderCopy(renderer_, label->texture, nullptr, &dst);
}

Vec2 SdlRenderer::MeasureText(std::string_view text, float pixelSize, bool bold) {
  return texts_.Measure(text, pixelSize, bold);
}

void SdlRenderer::PushClip(Rect rect) {
  const int x0 = static_cast<int>(std::lround(rect.x));
  const int y0 = static_cast<int>(std::lround(rect.y));
  const int x1 = static_cast<int>(std::lround(rect.x + rect.w));
  const int y1 = static_cast<int>(std::lround(rect.y + rect.h));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (!clips_.empty()) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {0, 0, 0, 0};
    r = out;
  }
  clips_.push_back(r);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

// The clip SDL draws under: the innermost clip rectangle, within the damaged box while one is
// being redrawn. (Every other decision about a draw looks at the clip rectangles only, so a
// picture takes the same path whether the frame is drawn whole or in parts.)
void SdlRenderer::ApplyClip() {
  if (clips_.empty() && !damaged_) {
    clipEmpty_ = false;
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r = clips_.empty() ? damage_ : clips_.back();
  if (damaged_ && !clips_.empty()) {
    SDL_Rect both{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &damage_, &both)) both = {0, 0, 0, 0};
    r = both;
  }
  clipEmpty_ = r.w <= 0 || r.h <= 0;
  clipped_ = true;
  clip_ = r;
  if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

// A one-to-one copy that blends (tinted, faded or plain): on the software renderer the game
// blends it into the window's pixels itself, the same pixels SDL would give, several at a
// time. `src` is the part of the texture copied (null: all of it), as large as `dst`. False
// when that cannot be done here (another renderer, a texture whose pixels cannot be read,
// drawing into a texture, formats SDL would blend otherwise), and SDL draws it.
bool SdlRenderer::BlendOwn(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint) {
  return DrawOwn(t, src, dst, tint, true);
}

// A one-to-one copy without blending, untinted, of a texture in the output's own format: the
// game copies the bytes itself, as SDL would. (SDL copies with stores that bypass the cache, so
// everything blended over the copy afterwards reads it back from memory.) False when that
// cannot be done here, and SDL draws it.
bool SdlRenderer::CopyOwn(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint) {
  if (!(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)) return false;
  return DrawOwn(t, src, dst, tint, false);
}

bool SdlRenderer::DrawOwn(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint, bool blend) {
  if (!ownBlending || !software_ || clipEmpty_) return false;
  if (SDL_GetRenderTarget(renderer_)) return false;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  const SDL_Rect part = src ? *src : SDL_Rect{0, 0, w, h};
  if (part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.x + part.w > w || part.y + part.h > h)
    return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (part.w != dst.w || part.h != dst.h || SDL_GetTextureBlendMode(t, &mode) != 0 ||
      mode != (blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE)) {
    return false;
  }
  SDL_Surface* out = surface_;
  if (!out) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    out = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  if (!out || SDL_MUSTLOCK(out)) return false;
  const Uint32 outFormat = out->format->format;
  if (blend) {
    const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255);
    if (!TintedCopy::Agrees(format, outFormat, tinted)) return false;
  } else if (format != outFormat || SDL_BYTESPERPIXEL(format) != 4) {
    return false;  // only the very bytes are copied here, never converted
  }
  SDL_Rect area{0, 0, out->w, out->h};
  if (clipped_ && !SDL_IntersectRect(&area, &clip_, &area)) return true;
  if (!SDL_IntersectRect(&area, &dst, &area)) return true;  // nothing of it shows
  SDL_RenderFlush(renderer_);                               // what was drawn before lands first
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
  const auto* from =
      static_cast<const Uint8*>(pixels) + (part.y + area.y - dst.y) * pitch + (part.x + area.x - dst.x) * 4;
  auto* to = static_cast<Uint8*>(out->pixels) + area.y * out->pitch + area.x * 4;
  if (blend) {
    TintedCopy::Blend(from, pitch, format, to, out->pitch, outFormat, area.w, area.h, tint);
    ++stats_.ownBlends;
  } else {
    for (int y = 0; y < area.h; ++y) {
      std::memcpy(to + static_cast<ptrdiff_t>(y) * out->pitch, from + static_cast<ptrdiff_t>(y) * pitch,
                  static_cast<size_t>(area.w) * 4u);
    }
    ++stats_.ownCopies;
  }
  SDL_UnlockTexture(t);
  return true;
}

void SdlRenderer::CaptureNextFrame(std::filesystem::path png) {
  capturePath_ = std::move(png);
  captureWritten_ = false;
}

SurfacePtr SdlRenderer::ReadFrame() {
  FlushClear();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) return nullptr;
  // Reading ignores the clip rectangle in SDL, but be explicit about the whole output.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    Log::Warning(std::string("cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  return s;
}

bool SdlRenderer::SavePng(SDL_Surface* surface, const std::filesystem::path& png) {
  if (!surface) return false;
  if (IMG_SavePNG(surface, png.c_str()) != 0) {
    Log::Error("cannot write " + png.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

void SdlRenderer::EndFrame() {
  FlushClear();
  if (!capturePath_.empty()) {
    SurfacePtr frame = ReadFrame();
    captureWritten_ = SavePng(frame.get(), capturePath_);
    capturePath_.clear();
  }
  SDL_Window* window = software_ && !presentOnly_.empty() ? SDL_RenderGetWindow(renderer_) : nullptr;
  if (present && window && !SDL_GetRenderTarget(renderer_)) {
    // The software renderer draws into the window's surface: show just the boxes redrawn
    // (nothing while the window is hidden, as SDL's own present does).
    SDL_RenderFlush(renderer_);
    const bool hidden = (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    if (!hidden &&
        SDL_UpdateWindowSurfaceRects(window, presentOnly_.data(), static_cast<int>(presentOnly_.size())) != 0) {
      SDL_RenderPresent(renderer_);  // the surface was replaced meanwhile: show it whole
    }
  } else if (present) {
    SDL_RenderPresent(renderer_);
  } else {
    SDL_RenderFlush(renderer_);  // draw the queued commands even though nothing is shown
  }
  presentOnly_.clear();
}

void SdlRenderer::ForgetTextures() {
  scaled_.Clear();
  images_.Clear();
  texts_.Clear();
}

}  // namespace verdant
