#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace verdant {

// A Renderer in front of the real one that holds back a frame's draws until the frame ends and
// passes them on only when they differ from the last frame that was drawn, so a window whose
// picture has not changed costs no drawing and no presenting. Asking for a redraw (the window
// was uncovered or resized, a capture is due, the real renderer is still settling a picture's
// size) passes the next frame on whatever it holds. Draws wholly outside the output are left
// out: they show nothing, so their changes are no reason to draw.
class FrameFilter : public Renderer {
 public:
  explicit FrameFilter(Renderer& inner) : inner_(inner) {}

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
  // Whether the last frame that ended was passed on to the real renderer.
  bool LastFrameDrawn() const { return lastDrawn_; }
  int FramesDrawn() const { return drawn_; }
  int FramesSkipped() const { return skipped_; }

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
    bool operator==(const Op& o) const;
  };
  struct Frame {
    Color clear;
    std::vector<Op> ops;
    std::string bytes;
    bool operator==(const Frame& o) const;
    void Clear();
  };
  uint32_t Keep(std::string_view s);
  bool OnScreen(float left, float top, float right, float bottom) const;
  void Replay(const Frame& f);

  Renderer& inner_;
  Vec2 output_;
  Frame current_;
  Frame last_;  // the last frame passed on
  bool haveLast_ = false;
  bool redraw_ = true;
  bool lastDrawn_ = false;
  int drawn_ = 0;
  int skipped_ = 0;
};

}  // namespace verdant
