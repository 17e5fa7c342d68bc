#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "platform/sdl/LruCache.h"

namespace verdant {

// Fonts and rendered labels. A label is one line of UTF-8 text rendered white at a whole pixel
// size; its colour is applied when it is drawn, so recolouring costs nothing and an unchanged
// label is never rendered again. Labels live in an LRU cache with a byte budget; fonts are
// opened per size and weight, a few dozen at most.
class TextCache {
 public:
  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };

  // Bytes of label textures kept (rimmed labels get half as much again). A screen of labels
  // takes a few MiB; the rest keeps recent ones (a gold count that changes every second
  // leaves a trail of labels no one will draw again) within the game's memory goal.
  static constexpr size_t BUDGET_BYTES = 12u << 20;

  TextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold,
            size_t budgetBytes = BUDGET_BYTES);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool HasFont() const { return !regular_.empty(); }
  // The label for this text, rendered if it is not cached; null for empty text or no font.
  const Label* Get(std::string_view text, float pixelSize, bool bold);
  // How far a rim reaches past the letters on each side, in whole pixels.
  struct Rim {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Rim&) const = default;
  };
  // The label for this text with its rim, as one picture: `letters` over eight copies in `rim`
  // colour, shifted by the rim's reach left or right and up or down (and both), composed as
  // blending those nine copies one after another would. It is drawn at (left, top) before the
  // letters' own position, unmodulated but for an alpha that fades it whole. Null for empty
  // text or no font.
  const Label* GetRimmed(std::string_view text, float pixelSize, bool bold, SDL_Color letters, SDL_Color rim,
                         Rim reach);
  // Width and line height, the same as the label Get would give.
  Vec2 Measure(std::string_view text, float pixelSize, bool bold);
  void Clear();

  // The whole pixel size text of `pixelSize` is set at.
  static int PixelSize(float pixelSize);

  int Renders() const { return renders_; }
  int RimmedRenders() const { return rimmedRenders_; }
  size_t RimmedCount() const { return rimmed_.Size(); }
  size_t LabelCount() const { return labels_.Size(); }
  size_t LabelBytes() const { return labels_.Used(); }
  size_t RimmedBytes() const { return rimmed_.Used(); }

 private:
  struct LabelKey {
    std::string text;
    int px = 0;
    bool bold = false;
    bool operator==(const LabelKey&) const = default;
  };
  struct LabelKeyHash {
    size_t operator()(const LabelKey& k) const {
      return std::hash<std::string>{}(k.text) ^ (static_cast<size_t>(k.px) * 2654435761u) ^ (k.bold ? 0x9e37u : 0u);
    }
  };

  struct RimKey {
    std::string text;
    int px = 0;
    bool bold = false;
    uint32_t letters = 0;  // RGBA
    uint32_t rim = 0;
    Rim reach;
    bool operator==(const RimKey&) const = default;
  };
  struct RimKeyHash {
    size_t operator()(const RimKey& k) const {
      size_t h = std::hash<std::string>{}(k.text) ^ (static_cast<size_t>(k.px) * 2654435761u) ^ (k.bold ? 0x9e37u : 0u);
      h ^= (static_cast<size_t>(k.letters) * 0x9e3779b97f4a7c15ull) ^
           (static_cast<size_t>(k.rim) * 0xc2b2ae3d27d4eb4full);
      h ^= static_cast<size_t>(k.reach.left | k.reach.right << 8 | k.reach.top << 16 | k.reach.bottom << 24) * 31u;
      return h;
    }
  };

  TTF_Font* Font(int px, bool bold);
  // A label's texture made from a rendered line (which it frees); empty if either is missing.
  Label FromSurface(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  std::filesystem::path regular_;
  std::filesystem::path bold_;
  LruCache<uint32_t, TTF_Font*> fonts_;  // key: px << 1 | bold
  LruCache<LabelKey, Label, LabelKeyHash> labels_;
  LruCache<RimKey, Label, RimKeyHash> rimmed_;
  // Sizes of lines measured but not rendered plain (the rimmed labels, a layout's trial
  // widths): shaping a line costs more than drawing it.
  static constexpr size_t kMaxMeasures = 4096;
  LruCache<LabelKey, Vec2, LabelKeyHash> measures_;
  LabelKey scratch_;  // reused for lookups so a cached label costs no allocation
  RimKey rimScratch_;
  bool fontWarned_ = false;
  int renders_ = 0;
  int rimmedRenders_ = 0;
};

}  // namespace verdant
