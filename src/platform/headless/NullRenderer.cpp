/*
 * Stores draw calls in public lists and counters instead of drawing them. BeginFrame empties
 * these, so a frame's calls stay readable after EndFrame until the next frame begins. With record
 * off the counters still move.
 */
#include "platform/headless/NullRenderer.h"

namespace verdant {

void NullRenderer::BeginFrame(Color) {
  sprites.clear();
  texts.clear();
  textRuns.clear();
  filledRects.clear();
  clipsPushed.clear();
  rects = 0;
  spriteCount = 0;
  textCount = 0;
  clips_.clear();
}

void NullRenderer::DrawSprite(const SpriteDraw& draw) {
  ++spriteCount;
  if (!record) return;
  // The name is copied into a string, because the record outlives the draw call.
  sprites.push_back({std::string(draw.sprite), draw.center, draw.size, draw.color, draw.rotation, draw.fill,
                     draw.fillAmount, draw.flipX, draw.sliceSize});
}

void NullRenderer::DrawRect(Rect rect, Color color) {
  ++rects;
  if (record) filledRects.push_back({rect, color});
}

void NullRenderer::DrawText(const TextDraw& draw) {
  ++textCount;
  if (!record) return;
  texts.emplace_back(draw.text);
  textRuns.push_back({std::string(draw.text), draw.position, draw.pixelSize, draw.color, draw.outlineColor,
                      draw.outlineWidth, draw.opacity});
}

// Four bytes at size 20 measure 40 by 20; bold changes nothing.
Vec2 NullRenderer::MeasureText(std::string_view text, float pixelSize, bool) {
  return {static_cast<float>(text.size()) * pixelSize * 0.5f, pixelSize};
}

void NullRenderer::PushClip(Rect rect) {
  clips_.push_back(rect);
  if (record) clipsPushed.push_back(rect);
}

}  // namespace verdant
