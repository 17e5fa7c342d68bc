#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

class GridLayout;
class RectTransform;

// Sizes a four-column grid of square cells to the width it has: each cell is a quarter of the
// width less the 150 reference pixels of gaps and margins, and the scrolling content that holds
// the grid gets the height of five rows plus their gaps, its top edge staying where it was.
// It sizes when it starts and again whenever the window changes size. A width too small to
// hold any cell leaves the grid as it was laid out.
class GridLayoutGroupController : public Component {
 public:
  static constexpr float GAPS = 150.0f;  // reference pixels of the width not in cells
  static constexpr float ROWS = 5.0f;
  static constexpr float ROW_GAPS = 120.0f;  // reference pixels of the height not in cells

  // Sizes the grid and its content from their last layout; false (changing nothing) when the
  // width leaves no room for a cell.
  bool Resize();

  // Set in the scene.
  RectTransform* contentRT = nullptr;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Vec2 sizedFor_{};  // the window size of the last sizing
};

}  // namespace verdant
