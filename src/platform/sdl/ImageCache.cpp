#include "platform/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/sdl/AssetLibrary.h"

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or newer is needed (IMG_LoadSizedSVG_RW)"
#endif

namespace verdant {
namespace {
constexpr const auto& kExtensions = AssetLibrary::kPictureExtensions;
constexpr int64_t kPendingPurgeInterval = 120;  // frames

uint64_t Key(uint32_t id, int w, int h) {
  return (static_cast<uint64_t>(id) << 32) | (static_cast<uint64_t>(w & 0xFFFF) << 16) |
         static_cast<uint64_t>(h & 0xFFFF);
}
uint32_t IdOf(uint64_t key) { return static_cast<uint32_t>(key >> 32); }

bool EndsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])));
    if (a != tail[i]) return false;
  }
  return true;
}

int Side(float px) {
  if (!(px >= 1.0f)) return 1;
  return static_cast<int>(std::lround(std::min(px, static_cast<float>(ImageCache::kMaxSide))));
}

// The longest run of fully opaque rows, [top, bottom).
void OpaqueRows(SDL_Surface* s, int& top, int& bottom) {
  top = bottom = 0;
  if (!s->format->Amask) {
    bottom = s->h;
    return;
  }
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  int runStart = 0;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    bool opaque = true;
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = 0;
      std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
      if ((p & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
    }
    if (!opaque) {
      runStart = y + 1;
    } else if (y + 1 - runStart > bottom - top) {
      top = runStart;
      bottom = y + 1;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}
}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, const AssetManifest& art, size_t budgetBytes)
    : renderer_(renderer), art_(art), textures_(budgetBytes, [this](const uint64_t& key, Picture& p) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        Forget(key);
      }) {}

ImageCache::~ImageCache() { textures_.Clear(); }

void ImageCache::Clear() {
  textures_.Clear();
  pending_.clear();
}

void ImageCache::Forget(uint64_t key) {
  const uint32_t id = IdOf(key);
  if (id >= sources_.size()) return;
  auto& keys = sources_[id].keys;
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

void ImageCache::BeginFrame() {
  ++frame_;
  if (frame_ % kPendingPurgeInterval == 0) {
    std::erase_if(pending_, [this](const auto& kv) { return kv.second.lastFrame < frame_ - 1; });
  }
}

int ImageCache::Bucket(float px) {
  if (!(px > 0.0f)) return kBucket;
  const float capped = std::min(px, static_cast<float>(kMaxSide));
  const int side = static_cast<int>(std::ceil(capped / kBucket)) * kBucket;
  return std::clamp(side, kBucket, kMaxSide);
}

ImageCache::Source& ImageCache::SourceFor(std::string_view name, uint32_t& id) {
  if (auto it = ids_.find(name); it != ids_.end()) {
    id = it->second;
    return sources_[id];
  }
  id = static_cast<uint32_t>(sources_.size());
  ids_.emplace(std::string(name), id);
  Source& src = sources_.emplace_back();
  src.name = std::string(name);
  if (auto path = art_.Resolve(name, kExtensions)) {
    src.path = path->string();
    src.svg = EndsWith(src.path, ".svg");
  } else {
    Fail(src, "not found");
  }
  return src;
}

void ImageCache::Fail(Source& src, const std::string& why) {
  src.failed = true;
  Log::Warning("picture '" + src.name + "': " + why);
}

ImageCache::Picture ImageCache::Get(std::string_view name, float w, float h) {
  uint32_t id = 0;
  Source& src = SourceFor(name, id);
  if (src.failed) return {};
  if (!src.svg) {
    // Raster pictures have one texture at their own size.
    const uint64_t key = Key(id, 0, 0);
    if (Picture* p = textures_.Find(key)) return *p;
    return Make(src, key, 0, 0);
  }
  const int ew = Side(w);
  const int eh = Side(h);
  const uint64_t key = Key(id, ew, eh);
  if (Picture* p = textures_.Find(key)) return *p;
  if (src.keys.empty()) return Make(src, key, ew, eh);  // first sight: straight to its own size

  Pending& pending = pending_[key];
  if (pending.lastFrame != frame_) {
    pending.frames = pending.lastFrame == frame_ - 1 ? pending.frames + 1 : 1;
    pending.lastFrame = frame_;
  }
  if (pending.frames >= kSettleFrames) {
    pending_.erase(key);
    return Make(src, key, ew, eh);
  }
  // The size is on the move: the smallest texture that covers it, else the largest, when close.
  uint64_t best = 0;
  const Picture* bestPic = nullptr;
  for (uint64_t k : src.keys) {
    const Picture* p = textures_.Peek(k);
    if (!p) continue;
    const bool covers = p->w >= ew && p->h >= eh;
    const bool bestCovers = bestPic && bestPic->w >= ew && bestPic->h >= eh;
    const long area = static_cast<long>(p->w) * p->h;
    const long bestArea = bestPic ? static_cast<long>(bestPic->w) * bestPic->h : 0;
    if (!bestPic || (covers && (!bestCovers || area < bestArea)) || (!covers && !bestCovers && area > bestArea)) {
      best = k;
      bestPic = p;
    }
  }
  if (bestPic && bestPic->w * 3 >= ew * 2 && bestPic->h * 3 >= eh * 2) return *textures_.Find(best);
  const int bw = Bucket(w);
  const int bh = Bucket(h);
  const uint64_t bucketKey = Key(id, bw, bh);
  if (Picture* p = textures_.Find(bucketKey)) return *p;
  return Make(src, bucketKey, bw, bh);
}

ImageCache::Picture ImageCache::Make(Source& src, uint64_t key, int w, int h) {
  Picture pic;
  pic.texture = Rasterise(src, w, h, pic);
  if (!pic.texture) return {};
  SDL_QueryTexture(pic.texture, &pic.format, nullptr, &pic.w, &pic.h);
  pic.serial = nextSerial_++;
  src.keys.push_back(key);
  return textures_.Insert(key, pic, static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h) * 4u);
}

SDL_Texture* ImageCache::Rasterise(Source& src, int w, int h, Picture& pic) {
  const Uint64 began = SDL_GetPerformanceCounter();
  struct Timed {
    Uint64 began;
    double& total;
    ~Timed() {
      total += static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
  } timed{began, rasterMs_};
  SDL_Surface* surface = nullptr;
  if (src.svg) {
    if (src.bytes.empty()) {
      std::ifstream in(src.path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      src.bytes = text.str();
      if (!in || src.bytes.empty()) {
        Fail(src, "cannot read " + src.path);
        return nullptr;
      }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    // Fits the picture into w×h keeping its proportions.
    surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
  } else {
    surface = IMG_Load(src.path.c_str());
  }
  ++rasterisations_;
  if (!surface) {
    Fail(src, std::string("cannot decode ") + src.path + ": " + IMG_GetError());
    return nullptr;
  }
  OpaqueRows(surface, pic.opaqueTop, pic.opaqueBottom);
  pic.opaque = pic.opaqueTop == 0 && pic.opaqueBottom == surface->h;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!t) {
    // Not the picture's fault (out of texture memory, say): try again on a later frame.
    if (!src.textureWarned) Log::Warning("picture '" + src.name + "': no texture: " + SDL_GetError());
    src.textureWarned = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace verdant
