/*
 * Converts between world units and screen pixels from the camera's transform, its fit settings and
 * the engine's screen size. ViewHalfHeight settles how tall the view is, and ViewCenter and
 * PixelsPerUnit build on it for the point conversions. Nothing is cached, so a resize shows in the
 * next call.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace verdant {

Vec2 Camera::ScreenSize() const { return engine().ScreenSize(); }

float Camera::Aspect() const {
  const Vec2 s = ScreenSize();
  return s.y > 0.0f ? s.x / s.y : 1.0f;
}

float Camera::ViewHalfHeight() const {
  const float aspect = Aspect();
  if (!(fitWidth > 0.0f) || !(aspect > 0.0f)) return orthographicSize;
  // With orthographicSize 5, fitWidth 9 and a 540x960 screen, aspect is 0.5625 and the result is
  // max(5, 8) = 8.
  return std::max(orthographicSize, fitWidth * 0.5f / aspect);
}

Vec2 Camera::ViewCenter() const {
  const Vec3 c = const_cast<Camera*>(this)->transform().Position();
  const float extra = ViewHalfHeight() - orthographicSize;  // 0 unless the width is being kept
  // Continuing that case, extra is 3: pivot 0 raises the centre by 3, so the bottom edge stays at
  // c.y - 5.
  return {c.x, c.y + extra * (1.0f - 2.0f * Mathf::Clamp01(fitPivotY))};
}

float Camera::PixelsPerUnit() const {
  const Vec2 s = ScreenSize();
  const float h = ViewHalfHeight();
  return h > 0.0f ? s.y / (2.0f * h) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec2 s = ScreenSize();
  const Vec2 c = ViewCenter();
  const float ppu = PixelsPerUnit();
  // Exact inverse of WorldToScreenPoint; y changes sign because screen y points down.
  return {c.x + (screen.x - s.x * 0.5f) / ppu, c.y + (s.y * 0.5f - screen.y) / ppu, 0.0f};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  const Vec2 s = ScreenSize();
  const Vec2 c = ViewCenter();
  const float ppu = PixelsPerUnit();
  return {s.x * 0.5f + (world.x - c.x) * ppu, s.y * 0.5f - (world.y - c.y) * ppu};
}

Rect Camera::ViewRect() const {
  const Vec2 c = ViewCenter();
  const float h = ViewHalfHeight();
  const float w = h * Aspect();
  return {c.x - w, c.y - h, 2.0f * w, 2.0f * h};
}

Camera* Camera::Main() {
  Scene* s = Scene::Active();
  return s ? s->MainCamera() : nullptr;
}

}  // namespace verdant
