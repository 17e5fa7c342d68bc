#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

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
      labels_(budgetBytes, [](const LabelKey&, Label& l) {
        if (l.texture) SDL_DestroyTexture(l.texture);
      }) {}

TextCache::~TextCache() {
  labels_.Clear();
  fonts_.Clear();
}

void TextCache::Clear() { labels_.Clear(); }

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

const TextCache::Label* TextCache::Get(std::string_view text, float pixelSize, bool bold) {
  if (text.empty()) return nullptr;
  scratch_.text.assign(text);
  scratch_.px = PixelSize(pixelSize);
  scratch_.bold = bold;
  if (Label* l = labels_.Find(scratch_)) return l->texture ? l : nullptr;
  TTF_Font* font = Font(scratch_.px, bold);
  if (!font) return nullptr;
  ++renders_;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.text.c_str(), SDL_Color{255, 255, 255, 255});
  Label label;
  if (surface) {
    label.w = surface->w;
    label.h = surface->h;
    label.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (label.texture) {
      SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
      // Labels are drawn at their own size on whole pixels: nearest keeps them crisp.
      SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeNearest);
    }
  }
  // A failed render is cached too (as an empty label), so a bad string is not retried each frame.
  const size_t cost = static_cast<size_t>(label.w) * static_cast<size_t>(label.h) * 4u + 64u;
  Label& stored = labels_.Insert(scratch_, label, cost);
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
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.text.c_str(), &w, &h) != 0) return {0.0f, lineHeight};
  return {static_cast<float>(w), static_cast<float>(std::max(h, TTF_FontHeight(font)))};
}

}  // namespace verdant
