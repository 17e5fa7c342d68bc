#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

class RectTransform;

// Arranges the active children of its object in a grid of fixed cells, row by row from the
// top-left, `columns` per row. With fitHeight the object's own height (sizeDelta.y) follows the
// rows, which is what a scroll view's content needs. Children are placed on every layout pass,
// so their anchored positions belong to the grid.
class GridLayout : public Component {
 public:
  Vec2 cellSize{100.0f, 100.0f};  // reference pixels
  Vec2 spacing{0.0f, 0.0f};
  int columns = 1;
  float paddingLeft = 0.0f;
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  bool centerHorizontally = false;  // centre the block of columns in the width
  bool fitHeight = false;

  int ActiveChildCount() const;
  float RequiredHeight() const;
  // Called by the canvas during layout: own height first (before the own rect is computed),
  // then the children inside the own rect.
  void FitOwnHeight(RectTransform& own) const;
  void ArrangeChildren(const RectTransform& own) const;
};

}  // namespace verdant
