#pragma once

#include <string>

#include "engine/Renderer.h"
#include "engine/ui/Graphic.h"

namespace verdant {

// A picture filling its element's rectangle, tinted by `color`. Without a sprite it is a plain
// rectangle of that colour (backdrops, bars, invisible touch areas with alpha 0). Fill amount
// draws a part of it: Horizontal from fillOrigin (0 left, 1 right), Vertical (0 bottom, 1 top),
// Radial360 sweeping from fillOrigin (0 bottom, 1 right, 2 top, 3 left) for radial timers.
class Image : public Graphic {
 public:
  std::string sprite;  // asset name; empty: a plain rectangle
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Nine-slice borders: fractions of the picture and their size in reference pixels.
  SliceInsets sliceBorder;
  SliceInsets sliceSize;

  void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

  void DrawGraphic(Renderer& renderer, const GraphicDrawState& state) override;
};

}  // namespace verdant
