#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace verdant {

// Draws one picture in the world, centred on its object, `size` world units large (scaled by
// the transform). Lower sorting orders are drawn first.
class SpriteRenderer : public Component, public Drawable {
 public:
  std::string sprite;
  Vec2 size{1.0f, 1.0f};
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;

  Component* DrawableComponent() override { return this; }
  int SortingOrder() const override { return sortingOrder; }
  void Draw(Renderer& renderer, const Camera& camera) override;
  bool WorldBounds(Rect& out) const override;
};

}  // namespace verdant
