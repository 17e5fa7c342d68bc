#include "platform/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or newer is needed (IMG_LoadSizedSVG_RW)"
#endif

namespace verdant {
namespace {
constexpr std::array<std::string_view, 2> kExtensions = {".svg", ".png"};

uint64_t Key(uint32_t id, int w, int h) {
  return (static_cast<uint64_t>(id) << 32) | (static_cast<uint64_t>(w & 0xFFFF) << 16) |
         static_cast<uint64_t>(h & 0xFFFF);
}

bool EndsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])));
    if (a != tail[i]) return false;
  }
  return true;
}
}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, const AssetManifest& art, size_t budgetBytes)
    : renderer_(renderer),
      art_(art),
      textures_(budgetBytes, [](const uint64_t&, SDL_Texture*& t) {
        if (t) SDL_DestroyTexture(t);
      }) {}

ImageCache::~ImageCache() { textures_.Clear(); }

void ImageCache::Clear() { textures_.Clear(); }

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

SDL_Texture* ImageCache::Get(std::string_view name, float w, float h) {
  uint32_t id = 0;
  Source& src = SourceFor(name, id);
  if (src.failed) return nullptr;
  // Raster pictures have one texture at their own size.
  const int bw = src.svg ? Bucket(w) : 0;
  const int bh = src.svg ? Bucket(h) : 0;
  const uint64_t key = Key(id, bw, bh);
  if (SDL_Texture** t = textures_.Find(key)) return *t;
  SDL_Texture* t = Rasterise(src, bw, bh);
  if (!t) return nullptr;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  textures_.Insert(key, t, static_cast<size_t>(tw) * static_cast<size_t>(th) * 4u);
  return t;
}

SDL_Texture* ImageCache::Rasterise(Source& src, int w, int h) {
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
    // Fits the picture into w×h keeping its proportions; it is stretched to the drawn size later.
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
