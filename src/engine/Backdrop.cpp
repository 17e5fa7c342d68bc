/*
 * Scales one sprite from the camera's current view on each draw and passes it to the renderer in
 * screen pixels.
 */
#include "engine/Backdrop.h"

#include <algorithm>

#include "engine/Camera.h"

namespace verdant {

Vec2 Backdrop::CoverSize(const Rect& view) const {
  // Written as negated tests so a NaN size also returns here, before the divisions.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return size;
  // A 10x10 size in a 9x16 view gives k = 16 * 1.02 / 10 = 1.632, so 16.32 each way.
  const float k = std::max({1.0f, view.w * MARGIN / size.x, view.h * MARGIN / size.y});
  return {size.x * k, size.y * k};
}

void Backdrop::Draw(Renderer& renderer, const Camera& camera) {
  if (sprite.empty() || color.a <= 0.0f) return;
  const Rect view = camera.ViewRect();
  const Vec2 world = CoverSize(view);
  const float ppu = camera.PixelsPerUnit();
  SpriteDraw d;
  d.sprite = sprite;
  d.center = camera.WorldToScreenPoint({view.x + view.w * 0.5f, view.y + view.h * 0.5f});
  d.size = {world.x * ppu, world.y * ppu};
  d.color = color;
  renderer.DrawSprite(d);
}

}  // namespace verdant
