#include "platform/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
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

// The largest rectangle of fully opaque pixels: for each row, the run of opaque pixels above
// each column makes a histogram, whose largest rectangle is found with a stack.
SDL_Rect SolidRect(SDL_Surface* s) {
  if (!s->format->Amask) return {0, 0, s->w, s->h};
  SDL_Rect best{0, 0, 0, 0};
  int64_t bestArea = 0;
  std::vector<int> height(static_cast<size_t>(s->w) + 1, 0);
  std::vector<int> stack;
  stack.reserve(height.size());
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = 0;
      std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
      height[static_cast<size_t>(x)] = (p & s->format->Amask) == s->format->Amask ? height[static_cast<size_t>(x)] + 1 : 0;
    }
    stack.clear();
    for (int x = 0; x <= s->w; ++x) {  // height[w] stays 0 and empties the stack
      const int h = height[static_cast<size_t>(x)];
      while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= h) {
        const int top = height[static_cast<size_t>(stack.back())];
        stack.pop_back();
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

ImageCache::ImageCache(SDL_Renderer* renderer, const AssetManifest& art, size_t budgetBytes)
    : renderer_(renderer), art_(art), textures_(budgetBytes, [this](const uint64_t& key, Picture& p) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        Forget(key);
      }) {}

ImageCache::~ImageCache() { textures_.Clear(); }

void ImageCache::Clear() {
  textures_.Clear();
  pending_.clear();
  parts_.clear();
}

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
  ++unsettled_;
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
  const std::string needle = " " + std::string(name) + "=\"";
  const size_t at = tag.find(needle);
  if (at == std::string_view::npos) return out;
  const size_t start = at + needle.size();
  const size_t end = tag.find('"', start);
  if (end == std::string_view::npos) return out;
  std::string value(tag.substr(start, end - start));
  for (char& c : value) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(value);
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
  const bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) return {};
  std::vector<float> box = RootNumbers(tag, "viewBox");
  if (box.size() != 4) {
    const std::vector<float> width = RootNumbers(tag, "width");
    const std::vector<float> height = RootNumbers(tag, "height");
    if (width.size() != 1 || height.size() != 1) return {};
    box = {0.0f, 0.0f, width[0], height[0]};
  }
  if (!(box[2] > 0.0f && box[3] > 0.0f)) return {};
  for (std::string_view a : {"width", "height", "viewBox", "preserveAspectRatio"}) DropAttribute(tag, a);
  // The region given in fractions of the view box (x, y, w, h are fractions of it).
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(9);
  out << tag << " width=\"" << outW << "\" height=\"" << outH << "\" viewBox=\"" << box[0] + x * box[2] << ' '
      << box[1] + y * box[3] << ' ' << w * box[2] << ' ' << h * box[3] << "\" preserveAspectRatio=\"none\"";
  return svg.substr(0, open) + out.str() + svg.substr(close);
}
}  // namespace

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
  if (count >= kMaxPartsPerPicture || !ReadSvg(src)) return {};
  const std::string text = CroppedSvg(src.bytes, -drawn.x / drawn.w, -drawn.y / drawn.h, static_cast<float>(w) / drawn.w,
                                      static_cast<float>(h) / drawn.h, w, h);
  if (text.empty()) return {};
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

SDL_Texture* ImageCache::Rasterise(Source& src, int w, int h, Picture& pic, const std::string* svgText) {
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
    if (!ReadSvg(src)) return nullptr;
    const std::string& bytes = svgText ? *svgText : src.bytes;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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
  pic.solid = pic.opaque ? SDL_Rect{0, 0, surface->w, surface->h} : SolidRect(surface);
  SDL_Texture* t = TintedCopy::MakeTexture(renderer_, surface);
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
