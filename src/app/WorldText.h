#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace verdant {

// One line of text in the world, centred on its object. Its height is in world units, so it
// keeps its place and proportion when the window is resized. An optional shadow is drawn under
// it, offset by a fraction of the height.
class WorldText : public Component, public Drawable {
 public:
  std::string text;
  float height = 0.5f;  // world units: the em square
  Color color = Color::White();
  bool bold = false;
  Color shadow = Color::Clear();
  int sortingOrder = 100;  // over the world's pictures

  Component* DrawableComponent() override { return this; }
  int SortingOrder() const override { return sortingOrder; }
  void Draw(Renderer& renderer, const Camera& camera) override;
};

}  // namespace verdant
