#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Affine2.h"

namespace verdant {

class Canvas;
class CanvasGroup;
class Graphic;
class GridLayout;
class SceneObject;
class ScrollView;
class CanvasGroup;
class Graphic;
class GridLayout;
class ScrollView;

// Where an interface element sits inside its parent's rectangle, in reference pixels of the
// canvas (x right, y up, as in the world). Anchors are fractions (0..1) of the parent rect; the
// element's size is the anchor span plus sizeDelta, and its pivot lands at anchoredPosition from
// the point between the anchors that the pivot names. anchoredPosition is the object's local
// transform position, and scale and z-rotation are the transform's too (about the pivot), so an
// Animator moving or scaling an interface object works exactly as it does in the world.
// The owning Canvas computes the results (LocalRect, ScreenRect) on each layout pass.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};  // reference pixels added to the anchor span

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // A fixed-size element anchored at one point of its parent.
  void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
  // Fills the parent rect, shrunk by `inset` reference pixels on every side.
  void Stretch(float inset = 0.0f);
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // --- results of the last layout of the canvas this element belongs to ----------------------
  // (An element inside a part of the canvas that can neither be seen nor tapped, a closed
  // panel, is not laid out on every pass; asking for its results lays it out first.)
  // The element's rectangle in its own space (origin at the pivot), reference pixels.
  Rect LocalRect() const {
    Fresh();
    return localRect_;
  }
  Vec2 Size() const {
    Fresh();
    return {localRect_.w, localRect_.h};
  }
  // Maps the element's own space to screen pixels (origin top-left, y down).
  const Affine2& LocalToScreen() const {
    Fresh();
    return toScreen_;
  }
  // Axis-aligned screen bounds in pixels.
  Rect ScreenRect() const {
    Fresh();
    return screenRect_;
  }
  bool ContainsScreenPoint(Vec2 screen) const;
  // LocalRect as the last layout pass that reached this element left it, without laying out a
  // hidden part first (for checks every frame that may run a frame late while hidden).
  Rect LaidOutRect() const { return localRect_; }
  // Screen point to the element's own space; false if the element has collapsed to nothing.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  Canvas* GetCanvas() const { return canvas_; }

 private:
  friend class Canvas;
  // The interface components beside this one, looked up once: a layout pass visits every
  // element twice a frame, and type lookups would otherwise be most of its cost. Objects only
  // ever gain components, so the count tells when to look again.
  struct Parts {
    size_t componentCount = static_cast<size_t>(-1);
    CanvasGroup* group = nullptr;
    GridLayout* grid = nullptr;
    ScrollView* scroll = nullptr;
    bool isCanvas = false;
    std::vector<Graphic*> graphics;
  };
  const Parts& GetParts();
  static void FindParts(const SceneObject& object, Parts& out);
  // Lays out the skipped parts of the canvas when this element's results are older than its
  // last layout pass.
  void Fresh() const;

  Parts parts_;
  Rect localRect_{};
  Affine2 toScreen_{};
  Rect screenRect_{};
  Canvas* canvas_ = nullptr;
  uint32_t laidOut_ = 0;  // the canvas's layout pass that last computed the results
};

}  // namespace verdant
