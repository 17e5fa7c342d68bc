#include "engine/ui/Image.h"

#include <cmath>

namespace verdant {

void Image::DrawGraphic(Renderer& renderer, const GraphicDrawState& state) {
  const Color c = EffectiveColor(state.groupAlpha);
  if (c.a <= 0.0f) return;
  const float fill = Mathf::Clamp01(fillAmount);
  if (fillMethod != FillMethod::None && fill <= 0.0f) return;
  const Rect r = state.localRect;
  const Affine2& m = state.toScreen;

  if (sprite.empty()) {
    // A plain rectangle cannot sweep; radial fills fall back to the whole rectangle.
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
      part.w = r.w * fill;
      if (fillOrigin == 1) part.x = r.x + r.w - part.w;
    } else if (fillMethod == FillMethod::Vertical) {
      part.h = r.h * fill;
      if (fillOrigin == 1) part.y = r.y + r.h - part.h;
    }
    renderer.DrawRect(m.Bounds(part), c);
    return;
  }

  SpriteDraw d;
  d.sprite = sprite;
  d.center = m.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  const float sx = m.ScaleX();
  const float sy = m.ScaleY();
  d.size = {r.w * sx, r.h * sy};
  // Screen y points down: an unrotated element maps its x axis to (+, 0); counter-clockwise on
  // screen is a negative screen-y component.
  d.rotation = std::atan2(-m.b, m.a) * Mathf::Rad2Deg;
  d.flipX = m.Determinant() > 0.0f;  // the y flip to screen is undone by a mirrored x
  d.color = c;
  d.fill = fillMethod;
  d.fillAmount = fill;
  d.fillOrigin = fillOrigin;
  d.fillClockwise = fillClockwise;
  if (sliceBorder.Any()) {
    d.sliceBorder = sliceBorder;
    d.sliceSize = {sliceSize.left * sx, sliceSize.top * sy, sliceSize.right * sx, sliceSize.bottom * sy};
  }
  renderer.DrawSprite(d);
}

}  // namespace verdant
