/*
 * Records a frame's draw calls instead of drawing them, then redraws as little as it can. Between
 * BeginFrame and EndFrame the calls pile up in current_; EndFrame compares them with last_, the
 * frame recorded before. Equal frames are skipped; otherwise FindDamage works out the boxes that
 * changed, and ReplayOps sends the whole list to the inner renderer once per box, or once in all
 * for a full redraw. The two frames then swap places.
 */
#include "platform/sdl/FrameFilter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/SdlRenderer.h"

namespace verdant {
namespace {
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameVec(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }

// Compares every setting but the name, which recorded ops keep in Frame::bytes. A field added to
// SpriteDraw must be added here too, or a change in it would not be redrawn; the same goes for
// SameText.
bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
  return SameVec(a.center, b.center) && SameVec(a.size, b.size) && a.rotation == b.rotation &&
         SameColor(a.color, b.color) && a.flipX == b.flipX && a.fill == b.fill && a.fillAmount == b.fillAmount &&
         a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise && a.sliceBorder == b.sliceBorder &&
         a.sliceSize == b.sliceSize;
}
bool SameText(const TextDraw& a, const TextDraw& b) {
  return SameVec(a.position, b.position) && a.pixelSize == b.pixelSize && SameColor(a.color, b.color) &&
         a.bold == b.bold && SameColor(a.outlineColor, b.outlineColor) && a.outlineWidth == b.outlineWidth &&
         a.opacity == b.opacity;
}
}  // namespace

bool FrameFilter::Op::operator==(const Op& o) const {
  // stringAt is left out on purpose: a longer string earlier in the frame shifts the offsets of
  // all later ones, though their draws are the same. The characters are compared by the callers.
  if (kind != o.kind || stringLen != o.stringLen) return false;
  if (clip.x0 != o.clip.x0 || clip.y0 != o.clip.y0 || clip.x1 != o.clip.x1 || clip.y1 != o.clip.y1) return false;
  switch (kind) {
    case Kind::Sprite:
    case Kind::Rect:
    case Kind::PushClip: return SameSprite(sprite, o.sprite);
    case Kind::Text: return SameText(text, o.text);
    case Kind::PopClip: return true;
  }
  return false;
}

bool FrameFilter::Frame::operator==(const Frame& o) const {
  // With equal bytes and, op by op, equal string lengths, each op's string is equal as well.
  if (!SameColor(clear, o.clear) || ops.size() != o.ops.size() || bytes != o.bytes) return false;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (!(ops[i] == o.ops[i])) return false;
  }
  return true;
}

void FrameFilter::Frame::Clear() {
  ops.clear();
  bytes.clear();
  exact.clear();
}

void FrameFilter::Box::Add(const Box& o) {
  if (o.Empty()) return;
  // An empty box must not join the min and max: from {0,0,0,0}, adding {10,10,20,20} would give a
  // box reaching to the corner of the screen.
  if (Empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

FrameFilter::FrameFilter(Renderer& inner, SdlRenderer* partial) : inner_(inner), sdl_(partial) {}

// A partial redraw leaves the pixels outside its boxes as they were, so it depends on the renderer
// keeping the frame before.
bool FrameFilter::Partial() const { return sdl_ && partialOn_ && sdl_->KeepsFrame(); }

// Returns an offset and not a pointer, because a later append may move the buffer.
uint32_t FrameFilter::Keep(std::string_view s) {
  const auto at = static_cast<uint32_t>(current_.bytes.size());
  current_.bytes.append(s);
  return at;
}

bool FrameFilter::OnScreen(float left, float top, float right, float bottom) const {
  // A box that only touches an edge is off screen: with an output 800 wide, one starting at x =
  // 800 is dropped.
  return right > 0.0f && bottom > 0.0f && left < output_.x && top < output_.y;
}

void FrameFilter::BeginFrame(Color clear) {
  current_.Clear();
  current_.clear = clear;
  output_ = inner_.OutputSize();
  clips_.clear();
  // The whole output is the lowest clip, so Push and PushClip find an entry at the back of the
  // stack. Recording a draw before BeginFrame would break that.
  clips_.push_back({0, 0, static_cast<int>(std::lround(output_.x)), static_cast<int>(std::lround(output_.y))});
}

void FrameFilter::Push(Op& op) {
  // Each op carries the clip in force, which lets BoxOf work out its pixels without walking the
  // list.
  op.clip = clips_.back();
  current_.ops.push_back(op);
}

void FrameFilter::DrawSprite(const SpriteDraw& draw) {
  // Whatever lies wholly off screen changes nothing that shows (a butterfly waiting outside).
  const float hx = draw.rotation == 0.0f ? draw.size.x * 0.5f : std::hypot(draw.size.x, draw.size.y) * 0.5f;
  // Half the diagonal covers the picture at any angle: 30 by 40 turned reaches at most 25 from its
  // centre.
  const float hy = draw.rotation == 0.0f ? draw.size.y * 0.5f : hx;
  if (!OnScreen(draw.center.x - hx, draw.center.y - hy, draw.center.x + hx, draw.center.y + hy)) return;
  Op op{};
  op.kind = Kind::Sprite;
  op.sprite = draw;
  op.stringAt = Keep(draw.sprite);
  op.stringLen = static_cast<uint32_t>(draw.sprite.size());
  // The caller's view may not outlive this call; ReplayOps puts the name back from the frame's
  // bytes.
  op.sprite.sprite = {};
  Push(op);
}

void FrameFilter::DrawRect(Rect rect, Color color) {
  if (!OnScreen(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h)) return;
  Op op{};
  op.kind = Kind::Rect;
  op.sprite.center = {rect.x, rect.y};
  op.sprite.size = {rect.w, rect.h};
  op.sprite.color = color;
  Push(op);
}

void FrameFilter::DrawText(const TextDraw& draw) {
  // A line runs right and down from its position, at most about twice its size high, and its
  // rim reaches out that much further on every side.
  const float rim = draw.Rimmed() ? draw.outlineWidth + 1.0f : 0.0f;
  // The width is not measured here, so the right side is given as endless. Text wholly off to the
  // left is therefore still recorded, and BoxOf finds its true extent.
  if (!OnScreen(draw.position.x - rim, draw.position.y - rim, 1e9f,
                draw.position.y + 2.0f * draw.pixelSize + 2.0f + rim)) {
    return;
  }
  Op op{};
  op.kind = Kind::Text;
  op.text = draw;
  op.stringAt = Keep(draw.text);
  op.stringLen = static_cast<uint32_t>(draw.text.size());
  op.text.text = {};
  Push(op);
}

void FrameFilter::PushClip(Rect rect) {
  Op op{};
  op.kind = Kind::PushClip;
  op.sprite.center = {rect.x, rect.y};
  op.sprite.size = {rect.w, rect.h};
  // Recorded before the new clip goes on the stack, so this op carries the outer clip.
  Push(op);
  // The whole pixels the renderer clips to, within the clip below.
  const Box& below = clips_.back();
  // The edges are rounded, not the width: x = 0.6 with w = 1.2 gives 1 to 2.
  Box c{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
        static_cast<int>(std::lround(rect.x + rect.w)), static_cast<int>(std::lround(rect.y + rect.h))};
  c = {std::max(c.x0, below.x0), std::max(c.y0, below.y0), std::min(c.x1, below.x1), std::min(c.y1, below.y1)};
  // All empty clips get the same numbers, so draws hidden by one still compare equal while the
  // clip moves about out of sight.
  if (c.Empty()) c = {0, 0, 0, 0};
  clips_.push_back(c);
}

void FrameFilter::PopClip() {
  Op op{};
  op.kind = Kind::PopClip;
  Push(op);
  // The lowest entry, the whole output, stays even when there are more pops than pushes.
  if (clips_.size() > 1) clips_.pop_back();
}

// The pixels an op may touch, cut to its clip; empty when it shows nothing. The op must belong to
// f, whose bytes hold its text. Too large a box costs some drawing, but too small a one would
// leave old pixels on screen.
FrameFilter::Box FrameFilter::BoxOf(const Frame& f, const Op& op) {
  Box b;
  switch (op.kind) {
    case Kind::Sprite: {
      const SpriteDraw& d = op.sprite;
      const float hx = d.rotation == 0.0f ? d.size.x * 0.5f : std::hypot(d.size.x, d.size.y) * 0.5f;
      const float hy = d.rotation == 0.0f ? d.size.y * 0.5f : hx;
      // Rounded outwards with a margin: centre 50 and width 20 give 38 to 62.
      b = {static_cast<int>(std::floor(d.center.x - hx)) - 2, static_cast<int>(std::floor(d.center.y - hy)) - 2,
           static_cast<int>(std::ceil(d.center.x + hx)) + 2, static_cast<int>(std::ceil(d.center.y + hy)) + 2};
      break;
    }
    case Kind::Rect: {
      const SpriteDraw& d = op.sprite;  // center holds the corner
      b = {static_cast<int>(std::floor(d.center.x)) - 1, static_cast<int>(std::floor(d.center.y)) - 1,
           static_cast<int>(std::ceil(d.center.x + d.size.x)) + 1,
           static_cast<int>(std::ceil(d.center.y + d.size.y)) + 1};
      break;
    }
    case Kind::Text: {
      // The label is drawn at its own size from its rounded position.
      const Vec2 m = inner_.MeasureText(f.Text(op), op.text.pixelSize, op.text.bold);
      const Vec2 p = op.text.position;
      const int rim = op.text.Rimmed() ? static_cast<int>(std::ceil(op.text.outlineWidth)) + 1 : 0;
      b = {static_cast<int>(std::floor(p.x)) - 2 - rim, static_cast<int>(std::floor(p.y)) - 2 - rim,
           static_cast<int>(std::ceil(p.x + m.x)) + 3 + rim, static_cast<int>(std::ceil(p.y + m.y)) + 3 + rim};
      break;
    }
    case Kind::PushClip:
    case Kind::PopClip: return {};
  }
  b = {std::max(b.x0, op.clip.x0), std::max(b.y0, op.clip.y0), std::min(b.x1, op.clip.x1), std::min(b.y1, op.clip.y1)};
  return b.Empty() ? Box{} : b;
}

bool FrameFilter::SameDraw(const Frame& a, const Op& x, const Frame& b, const Op& y) {
  return x == y && a.Text(x) == b.Text(y);
}

void FrameFilter::MergeDamage() {
  // Boxes that overlap or nearly touch become one: fewer passes over the draw list, and a
  // little more area costs less than another pass.
  constexpr int kNear = 8;
  // Starts over after each merge, since the larger box may now reach one already passed. Each
  // merge removes a box, so the loop ends. With equal heights, 0 to 10 and 15 to 20 become 0 to
  // 20, as 10 + 8 passes 15.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < damage_.size() && !merged; ++i) {
      Box grown{damage_[i].x0 - kNear, damage_[i].y0 - kNear, damage_[i].x1 + kNear, damage_[i].y1 + kNear};
      for (size_t j = i + 1; j < damage_.size(); ++j) {
        if (!grown.Meets(damage_[j])) continue;
        damage_[i].Add(damage_[j]);
        damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
}

// Fills damage_ with separate boxes that cover every pixel that may differ between last_ and
// current_. False means a whole redraw is the better or the only sure way; damage_ is then of no
// use, and EndFrame clears it.
bool FrameFilter::FindDamage() {
  damage_.clear();
  const int64_t outputArea = static_cast<int64_t>(std::lround(output_.x)) * std::lround(output_.y);
  // For 1920 by 1080 the output has 2,073,600 pixels: over 1,036,800 damaged ones mean a whole
  // redraw, and the search gives up past 16,588,800 counted with overlaps.
  const int64_t most = outputArea / 2;         // past this, one whole redraw is cheaper
  const int64_t overlapping = outputArea * 8;  // boxes before merging overlap (a label's rim)
  std::vector<int> a, b;
  a.reserve(last_.ops.size());
  b.reserve(current_.ops.size());
  for (int k = 0; k < static_cast<int>(last_.ops.size()); ++k) {
    // Clip ops need no matching, as each draw already carries its clip. The test relies on the
    // order of the Kind values.
    if (last_.ops[k].kind <= Kind::Text) a.push_back(k);
  }
  for (int k = 0; k < static_cast<int>(current_.ops.size()); ++k) {
    if (current_.ops[k].kind <= Kind::Text) b.push_back(k);
  }
  // For each current op, the index of its match in last_, or -1.
  lastOf_.assign(current_.ops.size(), -1);
  int64_t area = 0;
  auto damage = [&](const Frame& f, int k) {
    const Box box = BoxOf(f, f.ops[static_cast<size_t>(k)]);
    if (box.Empty()) return;
    area += box.Area();
    // Draws next to each other in the list mostly lie together (a label and its rim).
    if (!damage_.empty() && damage_.back().Meets(box)) {
      damage_.back().Add(box);
    } else {
      damage_.push_back(box);
    }
  };
  // Match the draws in order: equal draws in the same order leave equal pixels wherever no
  // unmatched draw reaches. A draw that is new or gone looks a little ahead for its match.
  constexpr size_t kLookAhead = 24;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size() && area <= overlapping) {
    const Op& x = last_.ops[static_cast<size_t>(a[i])];
    const Op& y = current_.ops[static_cast<size_t>(b[j])];
    if (SameDraw(last_, x, current_, y)) {
      lastOf_[static_cast<size_t>(b[j])] = a[i];
      ++i;
      ++j;
      continue;
    }
    // How far ahead the other list has to go to match again; 0 means no match within reach. With A
    // B C before and A C now, B meets C: gone is 1, B's old box is damaged and C matches next.
    size_t gone = 0, came = 0;
    for (size_t k = 1; k <= kLookAhead && i + k < a.size(); ++k) {
      if (SameDraw(last_, last_.ops[static_cast<size_t>(a[i + k])], current_, y)) {
        gone = k;
        break;
      }
    }
    for (size_t k = 1; k <= kLookAhead && j + k < b.size(); ++k) {
      if (SameDraw(last_, x, current_, current_.ops[static_cast<size_t>(b[j + k])])) {
        came = k;
        break;
      }
    }
    if (gone && (!came || gone <= came)) {
      // The old place of a vanished draw must be redrawn to show what lay beneath it.
      for (size_t k = 0; k < gone; ++k) damage(last_, a[i + k]);
      i += gone;
    } else if (came) {
      for (size_t k = 0; k < came; ++k) damage(current_, b[j + k]);
      j += came;
    } else {
      // Neither has a match nearby, as when a draw moved or changed: both its old and its new
      // place are damaged.
      damage(last_, a[i++]);
      damage(current_, b[j++]);
    }
  }
  for (; i < a.size() && area <= overlapping; ++i) damage(last_, a[i]);
  for (; j < b.size() && area <= overlapping; ++j) damage(current_, b[j]);
  // Pictures that were still settling need another draw even where their ops match.
  for (const Box& c : carried_) {
    area += c.Area();
    damage_.push_back(c);
  }
  if (area > overlapping) return false;

  // What the matched draws learnt about themselves carries over.
  current_.exact.assign(current_.ops.size(), 0);
  for (size_t k = 0; k < current_.ops.size(); ++k) {
    const Kind kind = current_.ops[k].kind;
    if (kind == Kind::Rect || kind == Kind::Text) {
      current_.exact[k] = 1;
    } else if (lastOf_[k] >= 0) {
      current_.exact[k] = last_.exact[static_cast<size_t>(lastOf_[k])];
    }
  }
  MergeDamage();
  // A picture that is stretched or turned as it is drawn must lie wholly inside any box that
  // cuts it: SDL samples such a picture from the part inside the clip only.
  for (int pass = 0; pass < 16; ++pass) {
    bool grew = false;
    for (size_t k = 0; k < current_.ops.size(); ++k) {
      // Unmatched sprites need no check: their whole box is damaged already.
      if (current_.ops[k].kind != Kind::Sprite || current_.exact[k] || lastOf_[k] < 0) continue;
      const Box box = BoxOf(current_, current_.ops[k]);
      if (box.Empty()) continue;
      for (Box& d : damage_) {
        if (d.Meets(box) && !d.Holds(box)) {
          d.Add(box);
          grew = true;
        }
      }
    }
    if (!grew) break;
    // Growing may have made boxes meet. If they still grow in the last pass, the whole frame is
    // redrawn.
    MergeDamage();
    if (pass == 15) return false;
  }
  // The boxes no longer overlap after merging, so this sum is the true number of pixels to redraw.
  area = 0;
  for (const Box& d : damage_) area += d.Area();
  return area <= most;
}

void FrameFilter::EndFrame() {
  // last_ stays as it is here, together with what its sprites learnt in exact.
  if (!redraw_ && haveLast_ && carried_.empty() && current_ == last_) {
    lastDrawn_ = false;
    ++skipped_;
    return;
  }
  bool partial = false;
  // A new clear colour shows wherever nothing is drawn, so it calls for a whole redraw.
  if (Partial() && !redraw_ && haveLast_ && SameColor(current_.clear, last_.clear)) partial = FindDamage();
  if (partial && damage_.empty()) {
    // Different draws, the same pixels (say, something moved within a clip that hides it).
    std::swap(last_, current_);
    lastDrawn_ = false;
    ++skipped_;
    return;
  }
  redraw_ = false;
  if (!partial) {
    damage_.clear();
    current_.exact.assign(current_.ops.size(), 0);
  }
  lastPartial_ = partial;
  lastPixels_ = 0;
  inner_.BeginFrame(current_.clear);
  // Only now, after FindDamage has read the list and before ReplayOps fills it for the next frame.
  carried_.clear();
  if (partial) {
    for (const Box& d : damage_) {
      // x1 and y1 lie just past the box, so the size is a plain difference: 10 to 30 is 20 wide.
      sdl_->BeginDamage({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0});
      // The full list runs for every box, so the draws overlap in their usual order and the clips
      // stay paired.
      ReplayOps(current_);
      sdl_->EndDamage();
      lastPixels_ += d.Area();
    }
    std::vector<SDL_Rect> shown;
    shown.reserve(damage_.size());
    for (const Box& d : damage_) shown.push_back({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0});
    sdl_->PresentOnly(std::move(shown));
  } else {
    ReplayOps(current_);
    lastPixels_ = static_cast<int64_t>(std::lround(output_.x)) * std::lround(output_.y);
  }
  inner_.EndFrame();
  // What was just drawn becomes the frame to compare with; the old one is emptied by the next
  // BeginFrame.
  std::swap(last_, current_);
  haveLast_ = true;
  lastDrawn_ = true;
  ++drawn_;
}

void FrameFilter::ReplayOps(Frame& f) {
  for (size_t k = 0; k < f.ops.size(); ++k) {
    const Op& op = f.ops[k];
    const std::string_view s = f.Text(op);
    switch (op.kind) {
      case Kind::Sprite: {
        SpriteDraw d = op.sprite;
        d.sprite = s;
        inner_.DrawSprite(d);
        if (sdl_) {
          const SdlRenderer::SpriteOutcome& out = sdl_->LastSprite();
          // A sprite that was not drawn tells nothing new, so it keeps its earlier mark.
          if (out.drawn) f.exact[k] = out.clipDependent ? 0 : 1;
          // Drawn from a stand-in: the next frame draws it again, as its size settles.
          if (out.settling && Partial()) {
            const Box box = BoxOf(f, op);
            // A picture may be added once per damage box; the next FindDamage merges the repeats.
            if (!box.Empty()) carried_.push_back(box);
          }
        }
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
      case Kind::PopClip: inner_.PopClip(); break;
    }
  }
}

}  // namespace verdant
