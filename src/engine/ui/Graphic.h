#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Affine2.h"

namespace verdant {

class Renderer;

// What a canvas hands a graphic when it draws it: the element's rectangle in its own space, the
// map to screen pixels and the alpha of the enclosing canvas groups.
struct GraphicDrawState {
  Rect localRect;
  Affine2 toScreen;
  float groupAlpha = 1.0f;
};

// Base of everything a canvas draws (Image, RichText). `color` is the authored colour; `stateTint`
// is the multiplier a Button puts on its target to show pressed or disabled, kept apart so the
// game can recolour a button (e.g. green or red by affordability) without losing the press look.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // whether presses can hit this graphic
  Color stateTint = Color::White();

  // Colour to draw with: colour times tint, alpha times the groups' alpha.
  Color EffectiveColor(float groupAlpha) const {
    Color c = color * stateTint;
    c.a *= groupAlpha;
    return c;
  }
  virtual void DrawGraphic(Renderer& renderer, const GraphicDrawState& state) = 0;
};

}  // namespace verdant
