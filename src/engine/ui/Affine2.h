#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace verdant {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty. The interface composes one per
// element (local rect space to screen pixels) so that scale, rotation and the canvas's
// fitted scale all reach drawing and hit testing through the same numbers.
struct Affine2 {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (*this)(o(p)): apply o first.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  // False (and `out` untouched) when the map collapses to a line or a point (a zero scale).
  bool Invert(Affine2& out) const {
    const float det = Determinant();
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  // Length of the images of the unit axes: how many output units one local unit becomes.
  float ScaleX() const { return std::sqrt(a * a + b * b); }
  float ScaleY() const { return std::sqrt(c * c + d * d); }

  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Axis-aligned bounds of a rectangle under this map.
  Rect Bounds(Rect r) const {
    const Vec2 p0 = Apply({r.x, r.y});
    const Vec2 p1 = Apply({r.x + r.w, r.y});
    const Vec2 p2 = Apply({r.x, r.y + r.h});
    const Vec2 p3 = Apply({r.x + r.w, r.y + r.h});
    const float minX = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
    const float maxX = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
    const float minY = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
    const float maxY = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

}  // namespace verdant
