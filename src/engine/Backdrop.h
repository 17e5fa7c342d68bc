#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace verdant {

// A picture behind the world that always covers the camera's whole view: drawn centred on the
// view at `size` world units, or larger (keeping its shape) when the view is wider or taller
// than that, so no window shape shows a bare edge. Its object's own position is not used.
class Backdrop : public Component, public Drawable {
 public:
  // How much larger than the view the picture is drawn at least, so scaling never leaves a
  // hairline at the edges.
  static constexpr float MARGIN = 1.02f;

  std::string sprite;
  Vec2 size{1.0f, 1.0f};
  Color color = Color::White();
  int sortingOrder = 0;

  // The world size it is drawn at for this view.
  Vec2 CoverSize(const Rect& view) const;

  Component* DrawableComponent() override { return this; }
  int SortingOrder() const override { return sortingOrder; }
  void Draw(Renderer& renderer, const Camera& camera) override;
};

}  // namespace verdant
