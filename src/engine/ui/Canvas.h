#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Renderer.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/RectTransform.h"

namespace verdant {

class Graphic;
class SceneObject;

enum class CanvasRenderMode {
  ScreenSpace,  // the interface over the world: reference resolution scaled to the window
  WorldSpace,   // labels standing in the world (floating profits): canvas units on the object
};

// The root of an interface tree: it lays out every element below it, draws their graphics in
// hierarchy order (parents before children, siblings in order) and answers hit tests for the
// EventSystem, the last-drawn graphic winning.
// Screen space: the tree is laid out against referenceResolution (1080 x 1920 portrait) scaled
// by min(w / 1080, h / 1920) of the window's safe area, so the reference content always fits;
// the root is that area in those units (wider or taller than the reference on other shapes), so
// anchors pin to the window's real edges (or the notch's) and centred elements stay centred;
// it draws on layer 1, after the world. World space: the root's RectTransform size is in
// canvas units, one unit being one world unit times the object's scale (e.g. 0.01), drawn on
// layer 0 among the world's sprites by sortingOrder.
// A canvas nested inside another is a root of its own and is skipped by the outer one.
class Canvas : public Component, public Drawable {
 public:
  static constexpr Vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  Vec2 referenceResolution = REFERENCE_RESOLUTION;
  int sortingOrder = 0;

  // Screen-space mapping: screen pixels per reference pixel, the window's size in reference
  // pixels, and where a referenceResolution-sized area centred in the safe area lands (screen).
  // The safe area is the window less the engine's SafeInsets (a phone's notch and system bars):
  // the reference fits inside it and the root's edges are its edges.
  Rect SafeArea() const;
  float ScaleFactor() const;
  Vec2 CanvasSize() const;
  Rect ReferenceArea() const;
  // Canvas point (reference pixels, x right, y up from the window's bottom-left) to screen
  // pixels and back.
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  Vec2 ScreenToCanvas(Vec2 screen) const;

  // Computes every element's rectangle and rebuilds the draw and hit lists. The EventSystem
  // runs it before hit testing and Draw before drawing, so animation moves are always seen.
  void Layout();
  // The topmost graphic that takes presses at this screen point, or null.
  Graphic* Raycast(Vec2 screen) const;
  size_t GraphicCount() const { return graphicCount_; }

  // Whether no enclosing CanvasGroup of `object` (itself included) has interactable off.
  static bool GroupsAllowInteraction(const SceneObject& object);

  Component* DrawableComponent() override { return this; }
  int DrawLayer() const override { return renderMode == CanvasRenderMode::ScreenSpace ? 1 : 0; }
  int SortingOrder() const override { return sortingOrder; }
  void Draw(Renderer& renderer, const Camera& camera) override;
  // World space: the root's rectangle in the world, widened by its own size on every side for
  // elements that reach past it (a label's bounce); screen space cannot be culled.
  bool CullBounds(Rect& out) const override;

 protected:
  void OnCreate() override;

 private:
  enum class ItemKind : uint8_t { Graphic, PushClip, PopClip };
  struct Item {
    ItemKind kind = ItemKind::Graphic;
    bool raycast = false;
    bool clipped = false;
    Graphic* graphic = nullptr;
    Rect localRect;
    Affine2 toScreen;
    Rect bounds;  // screen
    Rect clip;    // screen, when clipped
    float alpha = 1.0f;
  };
  struct Frame {
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
    bool covers = true;  // every element from the root down to here fills its parent exactly
  };
  Affine2 ScreenMapping() const;
  bool RootMapping(Affine2& toScreen, Rect& rootRect) const;
  void Visit(SceneObject* o, const Rect& parentRect, const Affine2& parentToScreen, Frame frame, bool isRoot);
  // Lays out what the last pass skipped (see Visit), without touching the draw and hit lists.
  friend class RectTransform;
  void LayOutSkipped();
  // One pass over the tree from the root: `listing` fills the draw and hit lists and skips the
  // hidden parts; otherwise it computes every rectangle and lists nothing.
  void Walk(bool listing);

  std::vector<Item> items_;  // reused: a layout pass allocates nothing once warm
  RectTransform::Parts scratchParts_;
  size_t graphicCount_ = 0;
  uint32_t layoutPass_ = 0;   // counts layout passes; elements laid out carry its value
  uint32_t skippedPass_ = 0;  // the last pass that skipped a hidden part (0: none)
  uint32_t catchUpPass_ = 0;  // the last pass whose skipped parts were laid out since
  bool listing_ = true;       // the walk fills the draw and hit lists (false: rectangles only)
  bool walking_ = false;
};

}  // namespace verdant
