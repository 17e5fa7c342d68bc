#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "platform/sdl/AssetManifest.h"
#include "platform/sdl/LruCache.h"

namespace verdant {

// The game's pictures as textures, in an LRU cache with a byte budget.
//
// SVG pictures are rasterised at the whole-pixel size they are drawn at, so that drawing is a
// plain copy with no scaling (which SDL's software renderer does slowly and blurrily). A
// picture whose drawn size keeps changing (a pop-in or a pulse) is not rasterised every frame:
// while the size moves it is drawn from a texture it already has when that is close, else from
// one rasterised at a size rounded up to a bucket; once a size has held for a few frames it gets
// its own texture. PNG pictures are loaded once at their own size and scaled when drawn.
//
// A picture that cannot be found or decoded draws nothing and is logged once.
class ImageCache {
 public:
  static constexpr int kBucket = 32;  // pixels
  static constexpr int kMaxSide = 4096;
  static constexpr int kSettleFrames = 3;  // frames a new size must hold to get its own texture

  struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    bool opaque = false;  // every pixel has full alpha: can be copied without blending
    // The longest run of rows whose every pixel has full alpha, [opaqueTop, opaqueBottom): a
    // backdrop whose soft edge lies off screen is opaque where it shows.
    int opaqueTop = 0;
    int opaqueBottom = 0;
    // The largest rectangle whose every pixel has full alpha (empty when there is none): copied
    // one to one, that part needs no blending.
    SDL_Rect solid{0, 0, 0, 0};
    uint32_t serial = 0;  // unique to this texture: no later texture has the same
    Uint32 format = 0;    // the texture's pixel format
  };

  ImageCache(SDL_Renderer* renderer, const AssetManifest& art, size_t budgetBytes = 192u << 20);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Called once per frame, before drawing.
  void BeginFrame();
  // A texture for drawing `name` at w×h pixels; a null texture when the picture is missing.
  Picture Get(std::string_view name, float w, float h);
  // A backdrop drawn far larger than the output, rasterised only where it shows: the part of
  // the SVG picture drawn at `drawn` (output pixels) that covers the output's [0,w)×[0,h),
  // as a w×h texture to copy one to one at the output's corner. Made once per placement (a few
  // placements per picture at most, e.g. after resizes); a null texture when the picture is no
  // SVG or has had too many, and the caller draws the whole picture instead.
  Picture GetVisiblePart(std::string_view name, Rect drawn, int w, int h);
  // Forgets every texture (the renderer lost them, e.g. after a device reset).
  void Clear();

  // Nine-sliced pictures. The cuts along one side of a picture drawn `length` pixels long:
  // the drawn borders `a` and `b` pixels (`px` of each, shrunk in proportion when the two do
  // not fit, none where the border's fraction is nothing) and the centre between them.
  struct SliceCuts {
    int length = 0;
    int a = 0;
    int b = 0;
    bool operator==(const SliceCuts&) const = default;
  };
  static SliceCuts CutSide(int length, float fracA, float fracB, float pxA, float pxB);
  // The side of a picture rasterised so that its borders of these fractions come out at
  // exactly the drawn borders' pixels.
  static int NaturalSide(const SliceCuts& drawn, float fracA, float fracB);
  // The same cuts in a picture `length` pixels long (its borders at these fractions of it),
  // as {0, end of the first border, start of the second, length}; the centre keeps at least
  // one pixel when the drawn centre has any.
  static std::array<int, 4> SourceCuts(int length, float fracA, float fracB, const SliceCuts& drawn);
  // The picture `name` cut at `border` (fractions of it) and composed at w×h pixels, its
  // corners at `cornersX`/`cornersY` pixels (from CutSide) unstretched, its edges stretched
  // along their length and its centre both ways: a texture to copy one to one. Made at once
  // the first time the picture is sliced; otherwise only once that size has held for
  // kSettleFrames frames. Before that, a null texture (the caller draws the parts itself), or
  // with `standIn` the composed picture of the nearest size (made at once when there is
  // none). A null texture too when the picture is missing.
  Picture GetSliced(std::string_view name, const SliceInsets& border, const SliceCuts& cutsX, const SliceCuts& cutsY,
                    bool standIn = false);

  // The side a picture drawn at `px` pixels is rasterised at while its size is changing.
  static int Bucket(float px);

  // For tests and benchmarks.
  int Rasterisations() const { return rasterisations_; }
  // Pictures drawn this frame from a stand-in texture while their size settles: drawing the
  // same again later can give a sharper picture.
  int Unsettled() const { return unsettled_; }
  double RasterMs() const { return rasterMs_; }  // time spent decoding and rasterising, in all
  size_t TextureBytes() const { return textures_.Used(); }
  size_t TextureCount() const { return textures_.Size(); }
  int Compositions() const { return compositions_; }  // sliced pictures composed, in all
  size_t SlicedBytes() const { return sliced_.Used(); }

 private:
  struct Source {
    std::string name;
    std::string path;  // empty when missing
    bool svg = false;
    bool failed = false;  // missing or undecodable: logged, never retried
    bool textureWarned = false;
    std::string bytes;           // the SVG text, read once
    std::vector<uint64_t> keys;  // its textures in the cache
    bool sliced = false;         // composed sliced at least once
  };
  struct Pending {
    int64_t lastFrame = -1;
    int frames = 0;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Source& SourceFor(std::string_view name, uint32_t& id);
  Picture Make(Source& src, uint64_t key, int w, int h);
  SDL_Texture* Rasterise(Source& src, int w, int h, Picture& pic, const std::string* svgText = nullptr);
  SDL_Surface* Decode(const Source& src, const std::string& svgText, int w, int h);
  bool ReadSvg(Source& src);
  void Fail(Source& src, const std::string& why);
  void Forget(uint64_t key);
  struct SliceKey {
    uint32_t id = 0;
    SliceInsets border;
    SliceCuts x;
    SliceCuts y;
    bool operator==(const SliceKey&) const = default;
  };
  struct SliceKeyHash {
    size_t operator()(const SliceKey& k) const;
  };
  SDL_Surface* Compose(Source& src, const SliceKey& key);
  // The texture of a surface (which it frees), with the picture's opaque parts measured.
  SDL_Texture* Upload(SDL_Surface* surface, Picture& pic);

  SDL_Renderer* renderer_;
  const AssetManifest& art_;
  std::unordered_map<std::string, uint32_t, StringHash, std::equal_to<>> ids_;
  std::vector<Source> sources_;
  LruCache<uint64_t, Picture> textures_;           // key: source id, width, height
  std::unordered_map<uint64_t, Pending> pending_;  // sizes asked for but not yet given a texture
  struct Part {
    uint32_t id;
    Rect drawn;
    int w, h;
    uint64_t key;  // in textures_
  };
  std::vector<Part> parts_;
  LruCache<SliceKey, Picture, SliceKeyHash> sliced_;
  std::unordered_map<SliceKey, Pending, SliceKeyHash> slicedPending_;
  int compositions_ = 0;
  int64_t frame_ = 0;
  int rasterisations_ = 0;
  int unsettled_ = 0;
  uint32_t nextSerial_ = 1;
  double rasterMs_ = 0.0;
};

}  // namespace verdant
