/*
 * Turns a child's position among the counted children into a row and column, and derives the
 * object's height from the same count. RequiredHeight and ArrangeChildren must skip the same
 * children, or the fitted height stops matching the rows placed.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace verdant {

int GridLayout::ActiveChildCount() const {
  int n = 0;
  for (Transform* ch : gameObject().transform().Children()) {
    if (ch->Owner()->ActiveSelf() && ch->Owner()->GetComponent<RectTransform>()) ++n;
  }
  return n;
}

float GridLayout::RequiredHeight() const {
  const int cols = std::max(1, columns);
  const int n = ActiveChildCount();
  // Rounds up so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (n + cols - 1) / cols;
  // Without the zero-row case, an empty grid would subtract one spacing.
  const float cells =
      rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0.0f;
  return paddingTop + cells + paddingBottom;
}

void GridLayout::FitOwnHeight(RectTransform& own) const {
  if (fitHeight) own.sizeDelta = {own.sizeDelta.x, RequiredHeight()};
}

void GridLayout::ArrangeChildren(const RectTransform& own) const {
  const int cols = std::max(1, columns);
  const Rect r = own.LocalRect();
  float left = paddingLeft;
  if (centerHorizontally) {
    const float used = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    // Replaces paddingLeft, and goes negative when the columns are wider than the rectangle,
    // overflowing both sides equally.
    left = (r.w - used) * 0.5f;
  }
  int i = 0;
  for (Transform* ch : gameObject().transform().Children()) {
    SceneObject* o = ch->Owner();
    if (!o->ActiveSelf()) continue;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    const int col = i % cols;
    const int row = i / cols;
    // Advances only for placed children, so skipped ones leave no hole.
    ++i;
    // Anchored at the parent's top-left corner, pivot in the cell's centre.
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {0.0f, 1.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = cellSize;
    rt->SetAnchoredPosition({left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                             -(paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)});
  }
}

}  // namespace verdant
