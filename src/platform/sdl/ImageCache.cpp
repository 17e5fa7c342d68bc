/*
 * Turns picture names into SDL textures of the size asked for and keeps them for reuse: whole
 * pictures and visible parts in textures_, nine-sliced compositions in sliced_. A request finds or
 * creates the name's source, looks for a ready texture under a packed key, and otherwise goes
 * through Decode and Upload, with Compose cutting and stretching in between for sliced pictures.
 * While a size keeps changing from frame to frame, requests for whole and sliced pictures are
 * counted as unsettled and may get a near size instead of new work. That counting rests on frame_,
 * so BeginFrame has to run once per frame before the requests. Faults of the picture itself mark
 * its source as failed for good, while a failed texture creation is tried again.
 */
#include "platform/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>

#include "engine/Log.h"
#include "platform/sdl/TintedCopy.h"
#include "platform/sdl/AssetLibrary.h"

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or newer is needed (IMG_LoadSizedSVG_RW)"
#endif

namespace verdant {
namespace {
constexpr const auto& kExtensions = AssetLibrary::kPictureExtensions;
constexpr int64_t kPendingPurgeInterval = 120;  // frames

// Packs id, width and height into 32, 16 and 16 bits. Raster pictures use 0 by 0 and visible parts
// use height 0, while real sizes have sides of at least 1, so the three sorts of key cannot meet.
uint64_t Key(uint32_t id, int w, int h) {
  return (static_cast<uint64_t>(id) << 32) | (static_cast<uint64_t>(w & 0xFFFF) << 16) |
         static_cast<uint64_t>(h & 0xFFFF);
}
uint32_t IdOf(uint64_t key) { return static_cast<uint32_t>(key >> 32); }

// Only `s` is lowered before comparing, so `tail` must be given in lower case.
bool EndsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])));
    if (a != tail[i]) return false;
  }
  return true;
}

// Rounds to whole pixels within 1 to kMaxSide. The negated test also sends NaN to 1, which a plain
// `px < 1.0f` would let through to lround.
int Side(float px) {
  if (!(px >= 1.0f)) return 1;
  return static_cast<int>(std::lround(std::min(px, static_cast<float>(ImageCache::kMaxSide))));
}

// The longest run of fully opaque rows, [top, bottom).
void OpaqueRows(SDL_Surface* s, int& top, int& bottom) {
  top = bottom = 0;
  // Without an alpha mask no pixel is taken as see-through, so all rows count. The scan below
  // reads four bytes per pixel, so a surface with an alpha mask has to be a 32-bit one.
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
      // A row with a see-through pixel ends the run, and the next can start no earlier than the
      // row below. The strict comparison keeps the upper of two equally long runs.
      runStart = y + 1;
    } else if (y + 1 - runStart > bottom - top) {
      top = runStart;
      bottom = y + 1;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// The largest rectangle of fully opaque pixels: for each row, the run of opaque pixels above
// each column makes a histogram, whose largest rectangle is found with a stack.
SDL_Rect SolidRect(SDL_Surface* s) {
  if (!s->format->Amask) return {0, 0, s->w, s->h};
  SDL_Rect best{0, 0, 0, 0};
  int64_t bestArea = 0;
  // One extra column of height 0 stands past the right edge, so rectangles reaching that edge are
  // closed in the same loop as the others.
  std::vector<int> height(static_cast<size_t>(s->w) + 1, 0);
  std::vector<int> stack;
  stack.reserve(height.size());
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = 0;
      std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
      height[static_cast<size_t>(x)] =
          (p & s->format->Amask) == s->format->Amask ? height[static_cast<size_t>(x)] + 1 : 0;
    }
    stack.clear();
    for (int x = 0; x <= s->w; ++x) {  // height[w] stays 0 and empties the stack
      const int h = height[static_cast<size_t>(x)];
      // The stack holds columns of rising height, and a column is popped when a column no taller
      // arrives, because its rectangle cannot reach further right. With heights 2, 3, 1, column 2
      // pops column 1 (area 3 × 1 = 3) and then column 0 (area 2 × 2 = 4). The final 0 pops column
      // 2 (area 1 × 3 = 3), so the 2 × 2 block wins.
      while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= h) {
        const int top = height[static_cast<size_t>(stack.back())];
        stack.pop_back();
        // The column now on top of the stack is the nearest one to the left that is lower, so the
        // rectangle starts just after it.
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const int64_t area = static_cast<int64_t>(top) * (x - left);
        if (area > bestArea) {
          bestArea = area;
          best = {left, y + 1 - top, x - left, top};
        }
      }
      stack.push_back(x);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return best;
}
}  // namespace

// Sliced pictures get a budget of their own, a third of the main one and on top of it. The
// callback of textures_ also takes the key out of its source's list, so Get does not go on
// considering a size that was dropped.
ImageCache::ImageCache(SDL_Renderer* renderer, const AssetManifest& art, size_t budgetBytes)
    : renderer_(renderer),
      art_(art),
      textures_(budgetBytes,
                [this](const uint64_t& key, Picture& p) {
                  if (p.texture) SDL_DestroyTexture(p.texture);
                  Forget(key);
                }),
      sliced_(budgetBytes / 3, [](const SliceKey&, Picture& p) {
        if (p.texture) SDL_DestroyTexture(p.texture);
      }) {}

// The caches are emptied here, in the body, because the callback of textures_ reaches into
// sources_, which must still exist then. The renderer must still be alive too, since the textures
// belong to it.
ImageCache::~ImageCache() {
  sliced_.Clear();
  textures_.Clear();
}

// Drops the textures but keeps the sources with their ids, paths, SVG text and failed marks, so a
// picture that failed before stays failed. The parts list has to go along with textures_, as its
// entries name keys in there.
void ImageCache::Clear() {
  sliced_.Clear();
  slicedPending_.clear();
  for (Source& src : sources_) src.sliced = false;  // each is composed at once again, as at first sight
  textures_.Clear();
  pending_.clear();
  parts_.clear();
}

// Keys of visible parts come through here as well; they are not in the list, so nothing is erased
// for them.
void ImageCache::Forget(uint64_t key) {
  const uint32_t id = IdOf(key);
  if (id >= sources_.size()) return;
  auto& keys = sources_[id].keys;
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

void ImageCache::BeginFrame() {
  ++frame_;
  unsettled_ = 0;
  if (frame_ % kPendingPurgeInterval == 0) {
    // Entries last asked for in the previous frame stay, because their run of frames can still go
    // on. An older one would start again at 1 anyway, so dropping it loses nothing.
    std::erase_if(pending_, [this](const auto& kv) { return kv.second.lastFrame < frame_ - 1; });
    std::erase_if(slicedPending_, [this](const auto& kv) { return kv.second.lastFrame < frame_ - 1; });
  }
}

// Rounds up to a multiple of kBucket, so that many nearby sizes share one texture; with a step of
// 64, both 70 and 120 would give 128. Zero, negative and NaN give one step. The clamp needs
// kBucket to be no larger than kMaxSide.
int ImageCache::Bucket(float px) {
  if (!(px > 0.0f)) return kBucket;
  const float capped = std::min(px, static_cast<float>(kMaxSide));
  const int side = static_cast<int>(std::ceil(capped / kBucket)) * kBucket;
  return std::clamp(side, kBucket, kMaxSide);
}

// The id is the source's index in sources_ and goes into its keys. A name that resolves to nothing
// still gets an entry, marked failed, so the search and the warning happen once.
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

// Get, GetVisiblePart and GetSliced return an empty picture for a failed source before doing any
// work, and nothing here resets the mark. Call it only for faults that trying again would not
// cure.
void ImageCache::Fail(Source& src, const std::string& why) {
  src.failed = true;
  Log::Warning("picture '" + src.name + "': " + why);
}

// Returns an exact texture when there is one, when the source has none yet, or when the size has
// been asked for in kSettleFrames frames running. Otherwise it returns a close size already held,
// or one rounded up to a bucket.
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
  // Several requests in one frame count once, and a missed frame starts the run again: a size
  // asked for in frames 10, 11 and 13 has counts 1, 2 and 1.
  if (pending.lastFrame != frame_) {
    pending.frames = pending.lastFrame == frame_ - 1 ? pending.frames + 1 : 1;
    pending.lastFrame = frame_;
  }
  if (pending.frames >= kSettleFrames) {
    // The entry ends here whether or not Make succeeds, so after a failed texture creation the
    // size has to settle again. `pending` refers into the map and must not be used after this
    // line.
    pending_.erase(key);
    return Make(src, key, ew, eh);
  }
  // The size is on the move: the smallest texture that covers it, else the largest, when close.
  ++unsettled_;
  uint64_t best = 0;
  const Picture* bestPic = nullptr;
  for (uint64_t k : src.keys) {
    const Picture* p = textures_.Peek(k);
    if (!p) continue;
    // Compared are the textures' real sizes, not those in the keys: an SVG is fitted with its
    // proportions kept, so one side may come out shorter than was asked.
    const bool covers = p->w >= ew && p->h >= eh;
    const bool bestCovers = bestPic && bestPic->w >= ew && bestPic->h >= eh;
    const long area = static_cast<long>(p->w) * p->h;
    const long bestArea = bestPic ? static_cast<long>(bestPic->w) * bestPic->h : 0;
    if (!bestPic || (covers && (!bestCovers || area < bestArea)) || (!covers && !bestCovers && area > bestArea)) {
      best = k;
      bestPic = p;
    }
  }
  // Close means at least two thirds of the wanted size on both sides. For a width of 300, a
  // texture 200 wide passes (600 >= 600) and one 199 wide does not (597).
  if (bestPic && bestPic->w * 3 >= ew * 2 && bestPic->h * 3 >= eh * 2) return *textures_.Find(best);
  const int bw = Bucket(w);
  const int bh = Bucket(h);
  // A bucket texture goes into the source's keys through Make, so it can serve as the near size
  // for later frames of the same movement.
  const uint64_t bucketKey = Key(id, bw, bh);
  if (Picture* p = textures_.Find(bucketKey)) return *p;
  return Make(src, bucketKey, bw, bh);
}

// Width, height and format are read back from the texture, as a raster picture ignores the size
// asked for. Each new texture takes a fresh serial, even when the same key is made again. An empty
// result leaves no key behind.
ImageCache::Picture ImageCache::Make(Source& src, uint64_t key, int w, int h) {
  Picture pic;
  pic.texture = Rasterise(src, w, h, pic);
  if (!pic.texture) return {};
  SDL_QueryTexture(pic.texture, &pic.format, nullptr, &pic.w, &pic.h);
  pic.serial = nextSerial_++;
  // Listed before the insert, so that if the insert drops entries, Forget works on a complete
  // list.
  src.keys.push_back(key);
  return textures_.Insert(key, pic, static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h) * 4u);
}

// Reads the file once and keeps its text, as later sizes, parts and compositions are made from it.
// An empty file leaves the stream in a good state, hence the second test.
bool ImageCache::ReadSvg(Source& src) {
  if (!src.bytes.empty()) return true;
  std::ifstream in(src.path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  src.bytes = text.str();
  if (!in || src.bytes.empty()) {
    Fail(src, "cannot read " + src.path);
    return false;
  }
  return true;
}

namespace {
constexpr int kMaxPartsPerPicture = 8;
constexpr uint64_t kPartFlag = 0x8000;  // in the width field of a key: sizes never reach it

// The numbers of an attribute of the root <svg> tag, or an empty list.
std::vector<float> RootNumbers(std::string_view tag, std::string_view name) {
  std::vector<float> out;
  // The leading space keeps `width` from matching inside a longer name such as `stroke-width`.
  const std::string needle = " " + std::string(name) + "=\"";
  const size_t at = tag.find(needle);
  if (at == std::string_view::npos) return out;
  const size_t start = at + needle.size();
  const size_t end = tag.find('"', start);
  if (end == std::string_view::npos) return out;
  std::string value(tag.substr(start, end - start));
  // Lists may be separated by commas or blanks: `0,0,24,24` and `0 0 24 24` both give four
  // numbers.
  for (char& c : value) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(value);
  // Fixes the decimal point to a dot, whatever locale the program has set.
  in.imbue(std::locale::classic());
  for (float f; in >> f;) out.push_back(f);
  return out;
}

// Drops ` name="..."` from a tag.
void DropAttribute(std::string& tag, std::string_view name) {
  const std::string needle = " " + std::string(name) + "=\"";
  const size_t at = tag.find(needle);
  if (at == std::string::npos) return;
  const size_t end = tag.find('"', at + needle.size());
  if (end == std::string::npos) return;
  // Takes the leading space and the closing quote along, so `<svg width="24" height="8"` without
  // its width is `<svg height="8"`.
  tag.erase(at, end + 1 - at);
}

// The SVG text showing only the region (x, y, w, h) of its own view box, stretched to
// outW×outH. Empty when the root tag cannot be read.
std::string CroppedSvg(const std::string& svg, float x, float y, float w, float h, int outW, int outH) {
  const size_t open = svg.find("<svg");
  if (open == std::string::npos) return {};
  const size_t close = svg.find('>', open);
  if (close == std::string::npos) return {};
  std::string tag = svg.substr(open, close - open);  // without the '>'
  // A self-closing root has nothing to draw, and its slash would end up in front of the attributes
  // added below.
  const bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) return {};
  std::vector<float> box = RootNumbers(tag, "viewBox");
  // Without a view box the picture's units run from 0 to its width and height, so those make the
  // box.
  if (box.size() != 4) {
    const std::vector<float> width = RootNumbers(tag, "width");
    const std::vector<float> height = RootNumbers(tag, "height");
    if (width.size() != 1 || height.size() != 1) return {};
    box = {0.0f, 0.0f, width[0], height[0]};
  }
  if (!(box[2] > 0.0f && box[3] > 0.0f)) return {};
  // The old values must go first, because an attribute may not stand twice in one tag.
  for (std::string_view a : {"width", "height", "viewBox", "preserveAspectRatio"}) DropAttribute(tag, a);
  // The region given in fractions of the view box (x, y, w, h are fractions of it).
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Nine digits are enough to write any float and read the same value back.
  out.precision(9);
  out << tag << " width=\"" << outW << "\" height=\"" << outH << "\" viewBox=\"" << box[0] + x * box[2] << ' '
      << box[1] + y * box[3] << ' ' << w * box[2] << ' ' << h * box[3] << "\" preserveAspectRatio=\"none\"";
  return svg.substr(0, open) + out.str() + svg.substr(close);
}
}  // namespace

// `drawn` is where the whole picture would lie, measured from the corner of the w by h output; its
// x and y are negative when the picture starts outside. A held part is reused only when the place
// and size match exactly. The result is empty for raster pictures, sizes out of range and an
// unreadable root tag, so the caller needs another way to draw.
ImageCache::Picture ImageCache::GetVisiblePart(std::string_view name, Rect drawn, int w, int h) {
  uint32_t id = 0;
  Source& src = SourceFor(name, id);
  if (src.failed || !src.svg || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};
  if (!(drawn.w > 0.0f && drawn.h > 0.0f)) return {};
  int count = 0;
  for (const Part& p : parts_) {
    if (p.id != id) continue;
    ++count;
    if (p.w == w && p.h == h && p.drawn.x == drawn.x && p.drawn.y == drawn.y && p.drawn.w == drawn.w &&
        p.drawn.h == drawn.h) {
      if (Picture* pic = textures_.Find(p.key)) return *pic;
    }
  }
  // A moving picture asks for a new part at each position; past the cap it gets none.
  if (count >= kMaxPartsPerPicture || !ReadSvg(src)) return {};
  // Turns output pixels into fractions of the picture. For `drawn` at x -50, y 0, 200 by 100, and
  // an output of 100 by 100, the region starts at 0.25, 0 and spans 0.5 by 1; with a view box of
  // `0 0 24 24` the new one is `6 0 12 24`.
  const std::string text = CroppedSvg(src.bytes, -drawn.x / drawn.w, -drawn.y / drawn.h,
                                      static_cast<float>(w) / drawn.w, static_cast<float>(h) / drawn.h, w, h);
  if (text.empty()) return {};
  // The part's place in the list goes below the flag: part 5 of source 3 has the width field
  // 0x8005 and the key 0x380050000.
  const uint64_t key = Key(id, static_cast<int>(kPartFlag | static_cast<uint64_t>(parts_.size() & 0x7FFF)), 0);
  Picture pic;
  pic.texture = Rasterise(src, w, h, pic, &text);
  if (!pic.texture) return {};
  SDL_QueryTexture(pic.texture, &pic.format, nullptr, &pic.w, &pic.h);
  pic.serial = nextSerial_++;
  // Not among the source's sizes: a part must never stand in for the whole picture.
  parts_.push_back({id, drawn, w, h, key});
  return textures_.Insert(key, pic, static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h) * 4u);
}

// An SVG picture rasterised from `svgText` at w×h (fitted as its text says), or a PNG picture
// decoded at its own size; null when it cannot be.
SDL_Surface* ImageCache::Decode(const Source& src, const std::string& svgText, int w, int h) {
  ++rasterisations_;
  if (!src.svg) return IMG_Load(src.path.c_str());
  // The stream reads straight from `svgText` without copying it, so the string has to live until
  // the decoding is done. The caller owns the surface returned.
  SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  return surface;
}

SDL_Texture* ImageCache::Rasterise(Source& src, int w, int h, Picture& pic, const std::string* svgText) {
  const Uint64 began = SDL_GetPerformanceCounter();
  // Adds the elapsed milliseconds when it goes out of scope, so each way out of the function is
  // counted, failures included.
  struct Timed {
    Uint64 began;
    double& total;
    ~Timed() {
      total += static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
  } timed{began, rasterMs_};
  if (src.svg && !ReadSvg(src)) return nullptr;
  // Fits the picture into w×h keeping its proportions.
  SDL_Surface* surface = Decode(src, svgText ? *svgText : src.bytes, w, h);
  if (!surface) {
    Fail(src, std::string("cannot decode ") + src.path + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* t = Upload(surface, pic);
  if (!t) {
    // Not the picture's fault (out of texture memory, say): try again on a later frame.
    if (!src.textureWarned) Log::Warning("picture '" + src.name + "': no texture: " + SDL_GetError());
    src.textureWarned = true;
  }
  return t;
}

// Takes over the surface and frees it on success and on failure alike. The opaque areas are
// measured first, since they need its pixels. Width, height and serial are left for the caller to
// fill in.
SDL_Texture* ImageCache::Upload(SDL_Surface* surface, Picture& pic) {
  OpaqueRows(surface, pic.opaqueTop, pic.opaqueBottom);
  pic.opaque = pic.opaqueTop == 0 && pic.opaqueBottom == surface->h;
  pic.solid = pic.opaque ? SDL_Rect{0, 0, surface->w, surface->h} : SolidRect(surface);
  SDL_Texture* t = TintedCopy::MakeTexture(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// Nine-sliced pictures.

namespace {
constexpr int kMaxSliceSource = 2048;  // pixels: the side a sliced picture is rasterised at, at most

// Half at most for each border, so two opposite borders never claim more than the whole side.
float Fraction(float f) { return f > 0.0f ? std::min(f, 0.5f) : 0.0f; }  // NaN: none
float Length(float px) { return px > 0.0f ? std::min(px, 1e6f) : 0.0f; }

// Shifts the hash so far into each step, so that the same numbers in another order tend to give
// another hash.
template <class T>
void Mix(size_t& h, const T& v) {
  h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
}  // namespace

size_t ImageCache::SliceKeyHash::operator()(const SliceKey& k) const {
  size_t h = k.id;
  for (float f : {k.border.left, k.border.top, k.border.right, k.border.bottom}) Mix(h, f);
  for (int v : {k.x.length, k.x.a, k.x.b, k.y.length, k.y.a, k.y.b}) Mix(h, v);
  return h;
}

// Divides a drawn side into first border, centre and last border, in whole pixels. A border with
// no fraction in the picture gets no pixels, as there would be nothing to fill them with.
ImageCache::SliceCuts ImageCache::CutSide(int length, float fracA, float fracB, float pxA, float pxB) {
  SliceCuts c;
  c.length = std::max(length, 0);
  float a = Fraction(fracA) > 0.0f ? Length(pxA) : 0.0f;
  float b = Fraction(fracB) > 0.0f ? Length(pxB) : 0.0f;
  const float whole = static_cast<float>(c.length);
  if (a + b > whole) {
    // Too short for both borders: each keeps its share, and they meet without overlapping.
    const float k = whole / (a + b);
    a *= k;
    b *= k;
  }
  c.a = std::min(static_cast<int>(std::lround(a)), c.length);
  // Limited by what the first border left over, because both may round up: a side of 5 shared as
  // 2.5 and 2.5 becomes 3 and 2, not 3 and 3.
  c.b = std::min(static_cast<int>(std::lround(b)), c.length - c.a);
  return c;
}

// Finds the side at which the picture's borders come out at least as large as drawn, within
// kMaxSliceSource. Borders of 16 pixels with fractions 0.25 and 0.125 ask for 64 and 128; the
// larger wins, so one border is shrunk and neither is enlarged.
int ImageCache::NaturalSide(const SliceCuts& drawn, float fracA, float fracB) {
  const float fa = Fraction(fracA);
  const float fb = Fraction(fracB);
  double n = 0.0;
  if (fa > 0.0f && drawn.a > 0) n = drawn.a / static_cast<double>(fa);
  if (fb > 0.0f && drawn.b > 0) n = std::max(n, drawn.b / static_cast<double>(fb));
  if (!(n > 0.0)) n = drawn.length;  // no borders drawn: the picture at the drawn length
  return std::clamp(static_cast<int>(std::lround(std::min(n, 1e6))), 1, kMaxSliceSource);
}

std::array<int, 4> ImageCache::SourceCuts(int length, float fracA, float fracB, const SliceCuts& drawn) {
  length = std::max(length, 1);
  const float fa = Fraction(fracA);
  const float fb = Fraction(fracB);
  int a = fa > 0.0f ? static_cast<int>(std::lround(fa * static_cast<float>(length))) : 0;
  int b = fb > 0.0f ? static_cast<int>(std::lround(fb * static_cast<float>(length))) : 0;
  // A border that is drawn needs at least one source pixel, even where its fraction rounds to
  // none.
  if (drawn.a > 0) a = std::max(a, 1);
  if (drawn.b > 0) b = std::max(b, 1);
  a = std::min(a, length);
  b = std::min(b, length - a);
  int c0 = a;
  int c1 = length - b;
  // With a length of 10 and both fractions 0.5 the cuts meet at 5; if a centre is to be drawn,
  // they become 0, 5, 6, 10, and the last border gives up one pixel.
  if (c1 <= c0 && drawn.length - drawn.a - drawn.b > 0) {
    // The borders meet in the picture: the centre is the pixel where they do.
    c0 = std::min(a, length - 1);
    c1 = c0 + 1;
  }
  return {0, c0, c1, length};
}

ImageCache::Picture ImageCache::GetSliced(std::string_view name, const SliceInsets& border, const SliceCuts& cutsX,
                                          const SliceCuts& cutsY, bool standIn) {
  if (cutsX.length <= 0 || cutsY.length <= 0 || cutsX.length > kMaxSide || cutsY.length > kMaxSide) return {};
  uint32_t id = 0;
  Source& src = SourceFor(name, id);
  if (src.failed) return {};
  const SliceKey key{id, border, cutsX, cutsY};
  if (Picture* p = sliced_.Find(key)) return *p;
  // Until one composition of this picture has succeeded, there is no waiting for the size to
  // settle.
  if (src.sliced) {
    Pending& pending = slicedPending_[key];
    if (pending.lastFrame != frame_) {
      pending.frames = pending.lastFrame == frame_ - 1 ? pending.frames + 1 : 1;
      pending.lastFrame = frame_;
    }
    if (pending.frames < kSettleFrames) {
      // The size is on the move.
      if (!standIn) {
        ++unsettled_;
        return {};
      }
      const SliceKey* nearest = nullptr;
      int64_t best = 0;
      sliced_.ForEach([&](const SliceKey& k, const Picture&) {
        if (k.id != id || !(k.border == border)) return;
        // Closeness is the sum of the differences in both lengths and all four border widths.
        const int64_t off = std::abs(k.x.length - cutsX.length) + std::abs(k.y.length - cutsY.length) +
                            std::abs(k.x.a - cutsX.a) + std::abs(k.x.b - cutsX.b) + std::abs(k.y.a - cutsY.a) +
                            std::abs(k.y.b - cutsY.b);
        if (!nearest || off < best) {
          nearest = &k;
          best = off;
        }
      });
      if (nearest) {
        ++unsettled_;
        // Copied first, since `nearest` points into the cache's own storage while Find is working
        // on it.
        const SliceKey found = *nearest;
        return *sliced_.Find(found);
      }
    } else {
      slicedPending_.erase(key);
    }
  }
  // A null surface means either a source now marked failed or a surface that could not be made;
  // the second is tried again on a later request.
  SDL_Surface* surface = Compose(src, key);
  if (!surface) return {};
  Picture pic;
  pic.texture = Upload(surface, pic);
  if (!pic.texture) {
    if (!src.textureWarned) Log::Warning("picture '" + src.name + "': no texture: " + SDL_GetError());
    src.textureWarned = true;
    return {};
  }
  SDL_QueryTexture(pic.texture, &pic.format, nullptr, &pic.w, &pic.h);
  pic.serial = nextSerial_++;
  src.sliced = true;
  ++compositions_;
  return sliced_.Insert(key, pic, static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h) * 4u);
}

// The picture rasterised so that its borders come out at the drawn borders' size, then its
// nine parts copied (corners) or stretched (edges, centre) into a surface of the drawn size.
SDL_Surface* ImageCache::Compose(Source& src, const SliceKey& k) {
  const int nw = NaturalSide(k.x, k.border.left, k.border.right);
  const int nh = NaturalSide(k.y, k.border.top, k.border.bottom);
  SDL_Surface* raw = nullptr;
  {
    const Uint64 began = SDL_GetPerformanceCounter();
    if (src.svg && !ReadSvg(src)) return nullptr;
    // Stretched to exactly nw×nh, whatever the picture's own proportions.
    const std::string stretched = src.svg ? CroppedSvg(src.bytes, 0.0f, 0.0f, 1.0f, 1.0f, nw, nh) : std::string();
    // When the root tag cannot be rewritten, the plain text is used and fitted with its
    // proportions kept, so the result may be smaller than nw by nh.
    raw = Decode(src, stretched.empty() ? src.bytes : stretched, nw, nh);
    rasterMs_ += static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  }
  if (!raw) {
    Fail(src, std::string("cannot decode ") + src.path + ": " + IMG_GetError());
    return nullptr;
  }
  // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format.
  SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!pic) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, k.x.length, k.y.length, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(pic);
    return nullptr;
  }
  // Pixels are to be copied with their alpha; blending them onto the empty surface would change
  // see-through edges.
  SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_NONE);
  // Cut by the size really decoded, which differs from nw by nh for raster pictures and for SVG
  // text used as it stands.
  const std::array<int, 4> sx = SourceCuts(pic->w, k.border.left, k.border.right, k.x);
  const std::array<int, 4> sy = SourceCuts(pic->h, k.border.top, k.border.bottom, k.y);
  const std::array<int, 4> dx{0, k.x.a, k.x.length - k.x.b, k.x.length};
  const std::array<int, 4> dy{0, k.y.a, k.y.length - k.y.b, k.y.length};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      SDL_Rect from{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      SDL_Rect to{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      // A side without a border gives an empty strip, which is passed over.
      if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
      // Pieces of equal size are copied pixel for pixel and stay sharp. Corners are stretched too
      // when their source size differs from the drawn one, as can happen with raster pictures.
      if (from.w == to.w && from.h == to.h) {
        SDL_BlitSurface(pic, &from, out, &to);
      } else {
        SDL_SoftStretchLinear(pic, &from, out, &to);
      }
    }
  }
  SDL_FreeSurface(pic);
  return out;
}

}  // namespace verdant
