/*
 * Draws a line of text centred on its object, scaling the world height to pixels by camera and
 * object scale.
 */
#include "app/WorldText.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"

namespace verdant {

void WorldText::Draw(Renderer& renderer, const Camera& camera) {
  if (text.empty() || color.a <= 0.0f) return;
  const float px = height * camera.PixelsPerUnit() * transform().LossyScale().y;
  // Written as a negation so that a NaN size is rejected too.
  if (!(px >= 1.0f)) return;
  const Vec2 size = renderer.MeasureText(text, px, bold);
  const Vec2 center = camera.WorldToScreenPoint(transform().Position().XY());
  TextDraw d;
  d.text = text;
  d.position = {center.x - size.x * 0.5f, center.y - size.y * 0.5f};
  d.pixelSize = px;
  d.bold = bold;
  if (shadow.a > 0.0f) {
    // The shadow goes first to lie underneath; at 50 pixels it is offset by 3.
    const float offset = px * 0.06f;
    d.color = shadow;
    d.position = d.position + Vec2{offset, offset};
    renderer.DrawText(d);
    d.position = d.position - Vec2{offset, offset};
  }
  d.color = color;
  renderer.DrawText(d);
}

}  // namespace verdant
