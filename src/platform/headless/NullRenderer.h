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
  void BeginFrame(Color) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawRect(Rect rect, Color color) override;
  void DrawText(const TextDraw& draw) override;
  // A fixed-width estimate: 0.5 em per byte, one em high.
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) override;
  void PushClip(Rect rect) override { clips_.push_back(rect); }
  void PopClip() override {
    if (!clips_.empty()) clips_.pop_back();
  }
  void EndFrame() override { ++frames; }

  struct Sprite {
    std::string sprite;
    Vec2 center;
    Vec2 size;
    Color color;
  };
  std::vector<Sprite> sprites;    // last frame
  std::vector<std::string> texts;  // last frame
  int rects = 0;                   // last frame
  int frames = 0;

 private:
  Vec2 size_;
  std::vector<Rect> clips_;
};

}  // namespace verdant
