#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/AssetManifest.h"
#include "platform/sdl/LruCache.h"

namespace verdant {

// The game's pictures as textures. SVG pictures are rasterised at the size they are drawn at,
// rounded up to a bucket so a picture that is drawn at slowly changing sizes is not rasterised
// every frame; PNG pictures are loaded once at their own size and scaled when drawn. Textures
// live in an LRU cache with a byte budget. A picture that cannot be found or decoded draws
// nothing and is logged once.
class ImageCache {
 public:
  static constexpr int kBucket = 32;  // pixels
  static constexpr int kMaxSide = 4096;

  ImageCache(SDL_Renderer* renderer, const AssetManifest& art, size_t budgetBytes = 192u << 20);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A texture for drawing `name` at about w×h pixels, or null when the picture is missing.
  SDL_Texture* Get(std::string_view name, float w, float h);
  // Forgets every texture (the renderer lost them, e.g. after a device reset).
  void Clear();

  // The side a picture drawn at `px` pixels is rasterised at.
  static int Bucket(float px);

  // For tests and benchmarks.
  int Rasterisations() const { return rasterisations_; }
  size_t TextureBytes() const { return textures_.Used(); }
  size_t TextureCount() const { return textures_.Size(); }

 private:
  struct Source {
    std::string name;
    std::string path;   // empty when missing
    bool svg = false;
    bool failed = false;  // missing or undecodable: logged, never retried
    bool textureWarned = false;
    std::string bytes;    // the SVG text, read once
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Source& SourceFor(std::string_view name, uint32_t& id);
  SDL_Texture* Rasterise(Source& src, int w, int h);
  void Fail(Source& src, const std::string& why);

  SDL_Renderer* renderer_;
  const AssetManifest& art_;
  std::unordered_map<std::string, uint32_t, StringHash, std::equal_to<>> ids_;
  std::vector<Source> sources_;
  LruCache<uint64_t, SDL_Texture*> textures_;  // key: source id, bucket width, bucket height
  int rasterisations_ = 0;
};

}  // namespace verdant
