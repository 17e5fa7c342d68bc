#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace verdant {

class SdlRenderer;

// A Renderer in front of the real one that holds back a frame's draws until the frame ends and
// passes them on only when they differ from the last frame that was drawn, so a window whose
// picture has not changed costs no drawing and no presenting. Asking for a redraw (the window
// was uncovered or resized, a capture is due, the real renderer is still settling a picture's
// size) passes the next frame on whatever it holds. Draws wholly outside the output are left
// out: they show nothing, so their changes are no reason to draw.
//
// Given the SDL renderer behind it and when that keeps its output between frames (the software
// renderer), a changed frame is redrawn only where it changed: the two frames' draw lists are
// matched in order, and the boxes of the draws that came, went or changed (and of pictures
// drawn from a stand-in last time) are redrawn, each from the clear colour up through every
// draw that touches it, which gives exactly the pixels of a whole redraw. A picture whose
// pixels depend on the clip it is drawn under is never cut by a box: the box grows to hold it.
class FrameFilter : public Renderer {
 public:
  explicit FrameFilter(Renderer& inner, SdlRenderer* partial = nullptr);

  Vec2 OutputSize() const override { return inner_.OutputSize(); }
  void BeginFrame(Color clear) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawRect(Rect rect, Color color) override;
  void DrawText(const TextDraw& draw) override;
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) override {
    return inner_.MeasureText(text, pixelSize, bold);
  }
  void PushClip(Rect rect) override;
  void PopClip() override;
  // Passes the frame on when it changed (or a redraw was asked for); otherwise drops it.
  void EndFrame() override;

  void RequestRedraw() { redraw_ = true; }
  // Whether changed frames are redrawn only where they changed (and pictures still settling
  // their size are redrawn by the filter itself, with no need to ask for a whole redraw).
  bool Partial() const;
  // Turns partial redrawing off (every changed frame is drawn whole), for comparisons.
  void SetPartial(bool on) { partialOn_ = on; }
  // Whether the last frame that ended was passed on to the real renderer.
  bool LastFrameDrawn() const { return lastDrawn_; }
  // Whether it was drawn only in parts, and the output pixels those parts covered.
  bool LastFramePartial() const { return lastPartial_; }
  int64_t LastFramePixels() const { return lastPixels_; }
  int FramesDrawn() const { return drawn_; }
  int FramesSkipped() const { return skipped_; }

  // A box of output pixels, [x0, x1) × [y0, y1).
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    void Add(const Box& o);
  };
  // The boxes the last partial frame redrew (merged, at most a few).
  const std::vector<Box>& LastDamage() const { return damage_; }

 private:
  enum class Kind : uint8_t { Sprite, Rect, Text, PushClip, PopClip };
  // One draw with its text kept in `bytes_` (offset and length), so a frame is plain data
  // that compares with memcmp-like equality and holds no pointers into the game.
  struct Op {
    Kind kind;
    SpriteDraw sprite;  // also the rectangle's colour (color) and bounds (center/size)
    TextDraw text;
    uint32_t stringAt = 0;
    uint32_t stringLen = 0;
    Box clip;  // the pixels the clip rectangles leave it (the output when none)
    bool operator==(const Op& o) const;
  };
  struct Frame {
    Color clear;
    std::vector<Op> ops;
    std::string bytes;
    // Per op: its pixels do not depend on the clip it is drawn under (learnt when drawn).
    std::vector<uint8_t> exact;
    bool operator==(const Frame& o) const;
    void Clear();
    std::string_view Text(const Op& op) const { return {bytes.data() + op.stringAt, op.stringLen}; }
  };
  uint32_t Keep(std::string_view s);
  bool OnScreen(float left, float top, float right, float bottom) const;
  void Push(Op& op);
  // Every pixel the op can touch, within its clip.
  Box BoxOf(const Frame& f, const Op& op);
  static bool SameDraw(const Frame& a, const Op& x, const Frame& b, const Op& y);
  // The boxes to redraw for `current_` over `last_`; false when the frame should be drawn whole.
  bool FindDamage();
  void ReplayOps(Frame& f);
  void MergeDamage();

  Renderer& inner_;
  SdlRenderer* sdl_ = nullptr;
  bool partialOn_ = true;
  Vec2 output_;
  Frame current_;
  Frame last_;              // the last frame passed on
  std::vector<Box> clips_;  // the clip stack while recording
  std::vector<Box> damage_;
  std::vector<Box> carried_;  // pictures drawn from stand-ins last time: redraw them next time
  std::vector<int> lastOf_;   // per op of current_: the matching op of last_, or -1
  bool haveLast_ = false;
  bool redraw_ = true;
  bool lastDrawn_ = false;
  bool lastPartial_ = false;
  int64_t lastPixels_ = 0;
  int drawn_ = 0;
  int skipped_ = 0;
};

}  // namespace verdant
