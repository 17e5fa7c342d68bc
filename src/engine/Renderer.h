#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace verdant {

class Camera;
class Component;

// How an image is partly filled (progress bars, radial timers).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// The four borders of a nine-sliced picture.
struct SliceInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  constexpr bool Any() const { return left > 0.0f || top > 0.0f || right > 0.0f || bottom > 0.0f; }
  constexpr bool operator==(const SliceInsets&) const = default;
};

// One picture to draw, in screen pixels (origin top-left, y down).
struct SpriteDraw {
  std::string_view sprite;       // asset name, e.g. "plant/3/4"
  Vec2 center;                   // pixels
  Vec2 size;                     // pixels
  float rotation = 0.0f;         // degrees, counter-clockwise on screen
  Color color = Color::White();  // tint, alpha included
  bool flipX = false;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1
  int fillOrigin = 0;       // Horizontal: 0 left, 1 right; Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  // Nine-slice (panels and buttons that stretch without smearing their corners). When
  // sliceBorder.Any(), the picture is cut at these fractions of its own width (left, right) and
  // height (top, bottom), 0..0.5 each; the corners are drawn unstretched at sliceSize pixels,
  // the edges stretch along their length and the centre both ways. Ignored when nothing is set.
  SliceInsets sliceBorder;  // fractions of the source picture
  SliceInsets sliceSize;    // pixels on screen
};

enum class TextAlign { Left, Center, Right };

// One run of text, in screen pixels; position is the top-left of the run's line box.
struct TextDraw {
  std::string_view text;  // UTF-8, one line
  Vec2 position;
  float pixelSize = 16.0f;
  Color color = Color::White();
  bool bold = false;
  // A rim of outlineColor (alpha included) outlineWidth pixels wide around the letters, none
  // when transparent or zero wide. A rimmed line is one picture, letters over rim, and `opacity`
  // fades it whole (the rim and the letters together, as one).
  Color outlineColor = Color(0, 0, 0, 0);
  float outlineWidth = 0.0f;
  float opacity = 1.0f;
  bool Rimmed() const { return outlineColor.a > 0.0f && outlineWidth > 0.0f; }
};

// What the platform draws with. The engine and the interface toolkit produce draw calls; the
// SDL platform turns them into pixels, the headless one counts them.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual Vec2 OutputSize() const = 0;  // pixels
  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawSprite(const SpriteDraw& draw) = 0;
  virtual void DrawRect(Rect rect, Color color) = 0;  // a filled rectangle, pixels
  virtual void DrawText(const TextDraw& draw) = 0;
  // Width and line height in pixels of one line of text at this size.
  virtual Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) = 0;
  virtual void PushClip(Rect rect) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;
};

// Mix-in for components that draw. Layer 0 is the world (sprites, then world text by sorting
// order), layer 1 the interface drawn over it.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual Component* DrawableComponent() = 0;
  virtual int DrawLayer() const { return 0; }
  virtual int SortingOrder() const { return 0; }
  virtual void Draw(Renderer& renderer, const Camera& camera) = 0;
  // World-space bounds for the camera's visibility test; false when it has none.
  virtual bool WorldBounds(Rect& out) const {
    (void)out;
    return false;
  }
  // World-space rectangle outside which the drawable shows nothing, for skipping it before it
  // is drawn; false when it cannot tell (the interface, which covers the window).
  virtual bool CullBounds(Rect& out) const { return WorldBounds(out); }
};

}  // namespace verdant
