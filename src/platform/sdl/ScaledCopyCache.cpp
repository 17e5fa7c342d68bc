#include "platform/sdl/ScaledCopyCache.h"

#include <vector>

#include "platform/sdl/TintedCopy.h"

namespace verdant {
namespace {
constexpr int64_t kPendingPurgeInterval = 120;  // frames

constexpr int kMaxSide = 0x7FFF;

uint64_t Key(uint32_t serial, int w, int h, bool ownFormat) {
  return (static_cast<uint64_t>(serial) << 32) | (static_cast<uint64_t>(w & kMaxSide) << 17) |
         (static_cast<uint64_t>(h & kMaxSide) << 2) | (ownFormat ? 1u : 0u);
}
}  // namespace

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), copies_(budgetBytes, [](const uint64_t&, SDL_Texture*& t) {
        if (t) SDL_DestroyTexture(t);
      }) {}

ScaledCopyCache::~ScaledCopyCache() { copies_.Clear(); }

void ScaledCopyCache::Clear() {
  copies_.Clear();
  pending_.clear();
}

void ScaledCopyCache::BeginFrame() {
  ++frame_;
  unsettled_ = 0;
  if (frame_ % kPendingPurgeInterval == 0) {
    std::erase_if(pending_, [this](const auto& kv) { return kv.second.lastFrame < frame_ - 1; });
  }
}

SDL_Texture* ScaledCopyCache::Get(SDL_Texture* source, uint32_t serial, int w, int h, Uint32 format) {
  if (!source || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  const uint64_t key = Key(serial, w, h, format == 0);
  if (SDL_Texture** t = copies_.Find(key)) return *t;
  Pending& p = pending_[key];
  if (p.lastFrame != frame_) {
    p.frames = p.lastFrame == frame_ - 1 ? p.frames + 1 : 1;
    p.lastFrame = frame_;
  }
  if (p.frames < kSettleFrames) {
    ++unsettled_;
    return nullptr;
  }
  pending_.erase(key);
  SDL_Texture* copy = Make(source, w, h, format);
  if (!copy) return nullptr;
  copies_.Insert(key, copy, static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  return copy;
}

SDL_Texture* ScaledCopyCache::Make(SDL_Texture* source, int w, int h, Uint32 format) {
  if (format == 0 && SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  // The plain stretch, with no tint and no blending: exactly what the renderer puts in its
  // temporary surface before it blends (the tint and the blend are applied when drawing).
  bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    ok = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
  }
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  if (SDL_Texture* readable = Readable(copy, w, h, format)) {
    SDL_DestroyTexture(copy);
    copy = readable;
  }
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  ++made_;
  return copy;
}

// On the software renderer, the stretched copy moved into a texture whose pixels the renderer
// can read back, so that tinted copies of it can be blended, and copies in the window's format
// copied, by the game itself; null where there is no need or it cannot be done (the caller
// keeps the copy it has).
SDL_Texture* ScaledCopyCache::Readable(SDL_Texture* copy, int w, int h, Uint32 format) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return nullptr;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_RGB888) {
    return nullptr;
  }
  std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
  ok = ok && SDL_RenderReadPixels(renderer_, nullptr, format, pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  if (!ok) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, format);
  SDL_Texture* readable = surface ? TintedCopy::MakeTexture(renderer_, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (readable) SDL_SetTextureBlendMode(readable, SDL_BLENDMODE_BLEND);
  return readable;
}

}  // namespace verdant
