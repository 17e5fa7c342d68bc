#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/sdl/TintedCopy.h"

namespace verdant {
namespace {
constexpr size_t kMaxFonts = 32;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold,
                     size_t budgetBytes)
    : renderer_(renderer),
      regular_(std::move(regular)),
      bold_(std::move(bold)),
      fonts_(kMaxFonts,
             [](const uint32_t&, TTF_Font*& f) {
               if (f) TTF_CloseFont(f);
             }),
      labels_(budgetBytes,
              [](const LabelKey&, Label& l) {
                if (l.texture) SDL_DestroyTexture(l.texture);
              }),
      rimmed_(budgetBytes / 2,
              [](const RimKey&, Label& l) {
                if (l.texture) SDL_DestroyTexture(l.texture);
              }),
      measures_(kMaxMeasures) {}

TextCache::~TextCache() {
  rimmed_.Clear();
  labels_.Clear();
  fonts_.Clear();
}

void TextCache::Clear() {
  rimmed_.Clear();
  labels_.Clear();
  measures_.Clear();
}

int TextCache::PixelSize(float pixelSize) {
  if (!(pixelSize > 0.0f)) return 1;
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
}

TTF_Font* TextCache::Font(int px, bool bold) {
  if (regular_.empty()) return nullptr;
  const uint32_t key = (static_cast<uint32_t>(px) << 1) | (bold ? 1u : 0u);
  if (TTF_Font** f = fonts_.Find(key)) return *f;
  const bool ownBold = bold && !bold_.empty();
  const std::filesystem::path& file = ownBold ? bold_ : regular_;
  // At 72 dpi a point is a pixel, so the em square is `px` pixels high.
  TTF_Font* font = TTF_OpenFontDPI(file.c_str(), px, 72, 72);
  if (!font) {
    if (!fontWarned_) Log::Warning("font " + file.string() + ": " + TTF_GetError());
    fontWarned_ = true;
    return nullptr;
  }
  if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.Insert(key, font, 1);
  return font;
}

TextCache::Label TextCache::FromSurface(SDL_Surface* surface) {
  Label label;
  if (!surface) return label;
  label.w = surface->w;
  label.h = surface->h;
  label.texture = TintedCopy::MakeTexture(renderer_, surface);
  SDL_FreeSurface(surface);
  if (label.texture) {
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    // Labels are drawn at their own size on whole pixels: nearest keeps them crisp.
    SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeNearest);
  }
  return label;
}

const TextCache::Label* TextCache::Get(std::string_view text, float pixelSize, bool bold) {
  if (text.empty()) return nullptr;
  scratch_.text.assign(text);
  scratch_.px = PixelSize(pixelSize);
  scratch_.bold = bold;
  if (Label* l = labels_.Find(scratch_)) return l->texture ? l : nullptr;
  TTF_Font* font = Font(scratch_.px, bold);
  if (!font) return nullptr;
  ++renders_;
  Label label = FromSurface(TTF_RenderUTF8_Blended(font, scratch_.text.c_str(), SDL_Color{255, 255, 255, 255}));
  // A failed render is cached too (as an empty label), so a bad string is not retried each frame.
  const size_t cost = static_cast<size_t>(label.w) * static_cast<size_t>(label.h) * 4u + 64u;
  Label& stored = labels_.Insert(scratch_, label, cost);
  return stored.texture ? &stored : nullptr;
}

namespace {
uint32_t Pack(SDL_Color c) {
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

// `letters` over eight shifted copies of the glyphs' coverage in `rim` colour, into a picture
// `reach` larger on each side, as straight (not premultiplied) RGBA. Blending the copies one by
// one over a background B leaves rim coverage Ar = 1 - Π(1 - a_i) in the rim colour, then the
// letters' coverage Al over that; one picture of alpha A = Al + Ar(1 - Al) and colour
// (Cl·Al + Cr·Ar(1 - Al)) / A over B gives the same, rounded once instead of nine times.
SDL_Surface* ComposeRim(SDL_Surface* glyphs, SDL_Color letters, SDL_Color rim, const TextCache::Rim& reach) {
  const int gw = glyphs->w, gh = glyphs->h;
  const int w = gw + reach.left + reach.right, h = gh + reach.top + reach.bottom;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const int dx[3] = {-reach.left, 0, reach.right};
  const int dy[3] = {-reach.top, 0, reach.bottom};
  auto coverage = [&](int x, int y) -> float {  // of the glyphs drawn at (x, y) of `out`
    if (x < 0 || y < 0 || x >= gw || y >= gh) return 0.0f;
    const auto* row = static_cast<const Uint32*>(glyphs->pixels) + static_cast<ptrdiff_t>(y) * (glyphs->pitch / 4);
    return static_cast<float>(row[x] >> 24) / 255.0f;
  };
  const float rimA = static_cast<float>(rim.a) / 255.0f, lettersA = static_cast<float>(letters.a) / 255.0f;
  const float cr[3] = {rim.r / 255.0f, rim.g / 255.0f, rim.b / 255.0f};
  const float cl[3] = {letters.r / 255.0f, letters.g / 255.0f, letters.b / 255.0f};
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint32*>(out->pixels) + static_cast<ptrdiff_t>(y) * (out->pitch / 4);
    for (int x = 0; x < w; ++x) {
      const int gx = x - reach.left, gy = y - reach.top;
      float clear = 1.0f;  // of the rim: what the copies leave of the background
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          if (i == 1 && j == 1) continue;
          clear *= 1.0f - rimA * coverage(gx - dx[i], gy - dy[j]);
        }
      }
      const float ar = 1.0f - clear;
      const float al = lettersA * coverage(gx, gy);
      const float a = al + ar * (1.0f - al);
      if (a <= 0.0f) {
        row[x] = 0;
        continue;
      }
      Uint32 px = static_cast<Uint32>(std::lround(a * 255.0f)) << 24;
      for (int k = 0; k < 3; ++k) {
        const float c = (cl[k] * al + cr[k] * ar * (1.0f - al)) / a;
        px |= static_cast<Uint32>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)) << (16 - 8 * k);
      }
      row[x] = px;
    }
  }
  return out;
}
}  // namespace

const TextCache::Label* TextCache::GetRimmed(std::string_view text, float pixelSize, bool bold, SDL_Color letters,
                                             SDL_Color rim, Rim reach) {
  if (text.empty()) return nullptr;
  rimScratch_.text.assign(text);
  rimScratch_.px = PixelSize(pixelSize);
  rimScratch_.bold = bold;
  rimScratch_.letters = Pack(letters);
  rimScratch_.rim = Pack(rim);
  rimScratch_.reach = reach;
  if (Label* l = rimmed_.Find(rimScratch_)) return l->texture ? l : nullptr;
  TTF_Font* font = Font(rimScratch_.px, bold);
  if (!font) return nullptr;
  ++rimmedRenders_;
  Label label;
  if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, rimScratch_.text.c_str(), SDL_Color{255, 255, 255, 255})) {
    SDL_Surface* glyphs = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? rendered
                              : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* composed = glyphs ? ComposeRim(glyphs, letters, rim, reach) : nullptr;
    if (glyphs && glyphs != rendered) SDL_FreeSurface(glyphs);
    SDL_FreeSurface(rendered);
    label = FromSurface(composed);
  }
  const size_t cost = static_cast<size_t>(label.w) * static_cast<size_t>(label.h) * 4u + 64u;
  Label& stored = rimmed_.Insert(rimScratch_, label, cost);
  return stored.texture ? &stored : nullptr;
}

Vec2 TextCache::Measure(std::string_view text, float pixelSize, bool bold) {
  const int px = PixelSize(pixelSize);
  TTF_Font* font = Font(px, bold);
  if (!font) return {0.5f * static_cast<float>(px) * static_cast<float>(text.size()), static_cast<float>(px)};
  const float lineHeight = static_cast<float>(TTF_FontHeight(font));
  if (text.empty()) return {0.0f, lineHeight};
  scratch_.text.assign(text);
  scratch_.px = px;
  scratch_.bold = bold;
  if (const Label* l = labels_.Peek(scratch_); l && l->texture) {
    return {static_cast<float>(l->w), static_cast<float>(l->h)};
  }
  if (const Vec2* m = measures_.Find(scratch_)) return *m;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.text.c_str(), &w, &h) != 0) return {0.0f, lineHeight};
  const Vec2 size{static_cast<float>(w), static_cast<float>(std::max(h, TTF_FontHeight(font)))};
  measures_.Insert(scratch_, size, 1);
  return size;
}

}  // namespace verdant
