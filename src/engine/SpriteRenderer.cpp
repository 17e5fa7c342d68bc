/*
 * Draws a sprite through the camera as a screen-space SpriteDraw, and reports a world rectangle
 * that encloses it at whatever angle it is turned.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"

namespace verdant {

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
  if (sprite.empty() || color.a <= 0.0f) return;
  Transform& t = transform();
  const Vec2 scale = t.LossyScale();
  const float ppu = camera.PixelsPerUnit();
  SpriteDraw d;
  d.sprite = sprite;
  d.center = camera.WorldToScreenPoint(t.Position().XY());
  d.size = {std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
  d.rotation = t.Rotation();
  d.color = color;
  // A mirrored scale and flipX cancel out: scale.x of -1 with flipX set draws unflipped. The size
  // above uses fabs, so the sign survives only here.
  d.flipX = flipX != (scale.x < 0.0f);
  renderer.DrawSprite(d);
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  Transform& t = const_cast<SpriteRenderer*>(this)->transform();
  const Vec2 scale = t.LossyScale();
  const Vec2 p = t.Position().XY();
  // Rotation-safe: the circle around the rectangle.
  const float hw = std::fabs(size.x * scale.x) * 0.5f;
  const float hh = std::fabs(size.y * scale.y) * 0.5f;
  // Unrotated sprites keep the tight box; half extents 3 and 4 give a radius of 5 once turned.
  const float r = t.Rotation() == 0.0f ? 0.0f : std::sqrt(hw * hw + hh * hh);
  const float ex = r > 0.0f ? r : hw;
  const float ey = r > 0.0f ? r : hh;
  out = {p.x - ex, p.y - ey, 2.0f * ex, 2.0f * ey};
  return true;
}

}  // namespace verdant
