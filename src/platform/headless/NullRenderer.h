#pragma once

#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace verdant {

// Draws nothing; remembers what it was asked to draw in the last frame so tests can look.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 size = {540.0f, 960.0f}) : size_(size) {}

  Vec2 OutputSize() const override { return size_; }
  void SetOutputSize(Vec2 size) { size_ = size; }
  void BeginFrame(Color) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawRect(Rect rect, Color color) override;
  void DrawText(const TextDraw& draw) override;
  // A fixed-width estimate: 0.5 em per byte, one em high.
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) override;
  void PushClip(Rect rect) override;
  void PopClip() override {
    if (!clips_.empty()) clips_.pop_back();
  }
  void EndFrame() override { ++frames; }

  struct Sprite {
    std::string sprite;
    Vec2 center;
    Vec2 size;
    Color color;
    float rotation = 0.0f;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    bool flipX = false;
    SliceInsets sliceSize;
  };
  struct Text {
    std::string text;
    Vec2 position;
    float pixelSize = 0.0f;
    Color color;
    Color outlineColor;
    float outlineWidth = 0.0f;
    float opacity = 1.0f;
  };
  struct FilledRect {
    Rect rect;
    Color color;
  };
  // Off: only the counters move (benchmarks measure the caller, not the bookkeeping).
  bool record = true;
  std::vector<Sprite> sprites;          // last frame
  std::vector<std::string> texts;       // last frame
  std::vector<Text> textRuns;           // last frame, with where and how
  std::vector<FilledRect> filledRects;  // last frame
  std::vector<Rect> clipsPushed;        // last frame, in push order
  int rects = 0;                        // last frame
  int spriteCount = 0;                  // last frame
  int textCount = 0;                    // last frame
  int frames = 0;

 private:
  Vec2 size_;
  std::vector<Rect> clips_;
};

}  // namespace verdant
