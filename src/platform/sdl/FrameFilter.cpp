#include "platform/sdl/FrameFilter.h"

#include <cmath>
#include <utility>

namespace verdant {
namespace {
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameVec(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }

bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
  return SameVec(a.center, b.center) && SameVec(a.size, b.size) && a.rotation == b.rotation &&
         SameColor(a.color, b.color) && a.flipX == b.flipX && a.fill == b.fill && a.fillAmount == b.fillAmount &&
         a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise && a.sliceBorder == b.sliceBorder &&
         a.sliceSize == b.sliceSize;
}
bool SameText(const TextDraw& a, const TextDraw& b) {
  return SameVec(a.position, b.position) && a.pixelSize == b.pixelSize && SameColor(a.color, b.color) &&
         a.bold == b.bold;
}
}  // namespace

bool FrameFilter::Op::operator==(const Op& o) const {
  if (kind != o.kind || stringLen != o.stringLen) return false;
  switch (kind) {
    case Kind::Sprite:
    case Kind::Rect:
    case Kind::PushClip:
      return SameSprite(sprite, o.sprite);
    case Kind::Text:
      return SameText(text, o.text);
    case Kind::PopClip:
      return true;
  }
  return false;
}

bool FrameFilter::Frame::operator==(const Frame& o) const {
  if (!SameColor(clear, o.clear) || ops.size() != o.ops.size() || bytes != o.bytes) return false;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (!(ops[i] == o.ops[i])) return false;
  }
  return true;
}

void FrameFilter::Frame::Clear() {
  ops.clear();
  bytes.clear();
}

uint32_t FrameFilter::Keep(std::string_view s) {
  const auto at = static_cast<uint32_t>(current_.bytes.size());
  current_.bytes.append(s);
  return at;
}

bool FrameFilter::OnScreen(float left, float top, float right, float bottom) const {
  return right > 0.0f && bottom > 0.0f && left < output_.x && top < output_.y;
}

void FrameFilter::BeginFrame(Color clear) {
  current_.Clear();
  current_.clear = clear;
  output_ = inner_.OutputSize();
}

void FrameFilter::DrawSprite(const SpriteDraw& draw) {
  // Whatever lies wholly off screen changes nothing that shows (a butterfly waiting outside).
  const float hx = draw.rotation == 0.0f ? draw.size.x * 0.5f : std::hypot(draw.size.x, draw.size.y) * 0.5f;
  const float hy = draw.rotation == 0.0f ? draw.size.y * 0.5f : hx;
  if (!OnScreen(draw.center.x - hx, draw.center.y - hy, draw.center.x + hx, draw.center.y + hy)) return;
  Op op{};
  op.kind = Kind::Sprite;
  op.sprite = draw;
  op.stringAt = Keep(draw.sprite);
  op.stringLen = static_cast<uint32_t>(draw.sprite.size());
  op.sprite.sprite = {};
  current_.ops.push_back(op);
}

void FrameFilter::DrawRect(Rect rect, Color color) {
  if (!OnScreen(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h)) return;
  Op op{};
  op.kind = Kind::Rect;
  op.sprite.center = {rect.x, rect.y};
  op.sprite.size = {rect.w, rect.h};
  op.sprite.color = color;
  current_.ops.push_back(op);
}

void FrameFilter::DrawText(const TextDraw& draw) {
  // A line runs right and down from its position, at most about twice its size high.
  if (!OnScreen(draw.position.x, draw.position.y, 1e9f, draw.position.y + 2.0f * draw.pixelSize + 2.0f)) return;
  Op op{};
  op.kind = Kind::Text;
  op.text = draw;
  op.stringAt = Keep(draw.text);
  op.stringLen = static_cast<uint32_t>(draw.text.size());
  op.text.text = {};
  current_.ops.push_back(op);
}

void FrameFilter::PushClip(Rect rect) {
  Op op{};
  op.kind = Kind::PushClip;
  op.sprite.center = {rect.x, rect.y};
  op.sprite.size = {rect.w, rect.h};
  current_.ops.push_back(op);
}

void FrameFilter::PopClip() {
  Op op{};
  op.kind = Kind::PopClip;
  current_.ops.push_back(op);
}

void FrameFilter::EndFrame() {
  if (!redraw_ && haveLast_ && current_ == last_) {
    lastDrawn_ = false;
    ++skipped_;
    return;
  }
  redraw_ = false;
  Replay(current_);
  std::swap(last_, current_);
  haveLast_ = true;
  lastDrawn_ = true;
  ++drawn_;
}

void FrameFilter::Replay(const Frame& f) {
  inner_.BeginFrame(f.clear);
  for (const Op& op : f.ops) {
    const std::string_view s(f.bytes.data() + op.stringAt, op.stringLen);
    switch (op.kind) {
      case Kind::Sprite: {
        SpriteDraw d = op.sprite;
        d.sprite = s;
        inner_.DrawSprite(d);
        break;
      }
      case Kind::Rect:
        inner_.DrawRect({op.sprite.center.x, op.sprite.center.y, op.sprite.size.x, op.sprite.size.y}, op.sprite.color);
        break;
      case Kind::Text: {
        TextDraw d = op.text;
        d.text = s;
        inner_.DrawText(d);
        break;
      }
      case Kind::PushClip:
        inner_.PushClip({op.sprite.center.x, op.sprite.center.y, op.sprite.size.x, op.sprite.size.y});
        break;
      case Kind::PopClip:
        inner_.PopClip();
        break;
    }
  }
  inner_.EndFrame();
}

}  // namespace verdant
