#include "platform/headless/NullRenderer.h"

namespace verdant {

void NullRenderer::BeginFrame(Color) {
  sprites.clear();
  texts.clear();
  rects = 0;
  clips_.clear();
}

void NullRenderer::DrawSprite(const SpriteDraw& draw) {
  sprites.push_back({std::string(draw.sprite), draw.center, draw.size, draw.color});
}

void NullRenderer::DrawRect(Rect, Color) { ++rects; }

void NullRenderer::DrawText(const TextDraw& draw) { texts.emplace_back(draw.text); }

Vec2 NullRenderer::MeasureText(std::string_view text, float pixelSize, bool) {
  return {static_cast<float>(text.size()) * pixelSize * 0.5f, pixelSize};
}

}  // namespace verdant
