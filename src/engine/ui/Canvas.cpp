/*
 * Lays out a tree of interface elements and keeps the result as a flat list of graphics and clip
 * marks, which both drawing and hit testing read. Draw calls Layout, which walks the tree from the
 * canvas's own object, turns anchors, transforms and groups into a rectangle, a screen mapping and
 * an alpha for each visited element, and fills items_ in drawing order. Raycast reads the same
 * list backwards and does no layout of its own, so it answers for the last pass. Parts that are
 * transparent and let taps through are left out of that pass; LayOutSkipped places them later
 * without touching the list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace verdant {
namespace {

// Rectangles that do not meet give a zero size, never a negative one: spans 0..10 and 20..30 yield
// x 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void Canvas::OnCreate() { EventSystem::For(scene()); }

Rect Canvas::SafeArea() const {
  const Vec2 s = engine().ScreenSize();
  const ScreenInsets in = engine().SafeInsets();
  const float w = s.x - in.left - in.right;
  const float h = s.y - in.top - in.bottom;
  // Insets that leave nothing (a window shrunk under them) are set aside: the whole window serves.
  if (!(w > 0.0f) || !(h > 0.0f)) return {0.0f, 0.0f, s.x, s.y};
  return {in.left, in.top, w, h};
}

// The smaller ratio wins, so the whole reference area fits: a safe area of 1200x900 with a
// reference of 400x450 gives min(3, 2) = 2. A reference without a positive size means one canvas
// unit per pixel.
float Canvas::ScaleFactor() const {
  const Rect safe = SafeArea();
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
  return std::min(safe.w / referenceResolution.x, safe.h / referenceResolution.y);
}

// The scale comes from the safe area but divides the whole window: 1200x900 at scale 2 is 600x450
// canvas units.
Vec2 Canvas::CanvasSize() const {
  const Vec2 s = engine().ScreenSize();
  const float k = ScaleFactor();
  // A window of no size (minimised) keeps the reference layout rather than dividing by zero.
  if (!(k > 0.0f)) return referenceResolution;
  return {s.x / k, s.y / k};
}

// The result is in screen pixels, centred in the safe area. A 400x450 reference at scale 2 takes
// 800x900 of a 1200x900 area and starts at x = 200.
Rect Canvas::ReferenceArea() const {
  const Rect safe = SafeArea();
  const float k = ScaleFactor();
  const float w = referenceResolution.x * k;
  const float h = referenceResolution.y * k;
  return {safe.x + (safe.w - w) * 0.5f, safe.y + (safe.h - h) * 0.5f, w, h};
}

Affine2 Canvas::ScreenMapping() const {
  // Canvas space has y up from the window's bottom-left; the screen has y down from the top-left.
  const float k = ScaleFactor();
  // A scale of 1 stands in for zero, so the mapping can still be inverted.
  const float scale = k > 0.0f ? k : 1.0f;
  const Vec2 size = CanvasSize();
  return {scale, 0.0f, 0.0f, -scale, 0.0f, size.y * scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const { return ScreenMapping().Apply(p); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  Affine2 inv;
  return ScreenMapping().Invert(inv) ? inv.Apply(screen) : Vec2{};
}

bool Canvas::RootMapping(Affine2& toScreen, Rect& rootRect) const {
  if (renderMode == CanvasRenderMode::ScreenSpace) {
    // The root is the window's safe area in reference pixels (the whole window on a screen with
    // nothing in the way), in the window's space centred like any element's.
    const Vec2 size = CanvasSize();
    // The shift puts the root's origin at the centre of the window, which is why the rectangles
    // below start at minus half the size.
    toScreen = ScreenMapping() * Affine2::Translate({size.x * 0.5f, size.y * 0.5f});
    const Rect safe = SafeArea();
    const float k = ScaleFactor();
    if (!(k > 0.0f)) {
      rootRect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
      return true;
    }
    const Vec2 screen = engine().ScreenSize();
    const float bottom = screen.y - safe.y - safe.h;  // canvas y runs up from the bottom edge
    // Pixels become canvas units here. A 1000x2000 window at scale 2 with a top inset of 100 has
    // bottom 0 and gives {-250, -500, 500, 950}: the missing 50 units are at the top, since y runs
    // up.
    rootRect = {-size.x * 0.5f + safe.x / k, -size.y * 0.5f + bottom / k, safe.w / k, safe.h / k};
    return true;
  }
  const Camera* cam = scene().MainCamera();
  // Without a main camera there is no mapping; Walk then stops, and the list Layout has just
  // cleared stays empty.
  if (!cam) return false;
  const Vec2 screen = cam->ScreenSize();
  const float ppu = cam->PixelsPerUnit();
  const Vec2 c = cam->ViewCenter();
  // The offsets send the camera's view centre to the middle of the screen, and the negative scale
  // turns y downwards.
  const Affine2 worldToScreen{ppu, 0.0f, 0.0f, -ppu, screen.x * 0.5f - c.x * ppu, screen.y * 0.5f + c.y * ppu};
  Transform& t = const_cast<Canvas*>(this)->transform();
  toScreen = worldToScreen * Affine2::Translate(t.Position().XY()) * Affine2::Rotate(t.Rotation()) *
             Affine2::Scale(t.LossyScale());
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const Vec2 size = rt ? rt->sizeDelta : Vec2{100.0f, 100.0f};
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  rootRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return true;
}

void Canvas::Layout() {
  // A call that arrives during a walk is dropped, because clearing items_ would pull the list out
  // from under Visit.
  if (walking_) return;
  items_.clear();
  graphicCount_ = 0;
  if (++layoutPass_ == 0) layoutPass_ = 1;  // 0 stays "never laid out"
  Walk(true);
}

void Canvas::LayOutSkipped() {
  // Runs at most once per pass, and only when that pass left something out.
  if (walking_ || skippedPass_ != layoutPass_ || catchUpPass_ == layoutPass_) return;
  catchUpPass_ = layoutPass_;
  Walk(false);
}

void Canvas::Walk(bool listing) {
  Affine2 toScreen;
  Rect rootRect;
  if (!RootMapping(toScreen, rootRect)) return;
  walking_ = true;
  listing_ = listing;
  Visit(&gameObject(), rootRect, toScreen, Frame{1.0f, true, false, {}}, true);
  listing_ = true;
  walking_ = false;
}

// `frame` is passed by value, so the alpha, blocking and clip an element sets reach its
// descendants but not its siblings.
void Canvas::Visit(SceneObject* o, const Rect& parentRect, const Affine2& parentToScreen, Frame frame, bool isRoot) {
  if (!o->ActiveSelf() || o->IsDestroyed()) return;
  auto* rt = o->GetComponent<RectTransform>();
  const RectTransform::Parts* parts = nullptr;
  if (rt) {
    parts = &rt->GetParts();
  } else {
    RectTransform::FindParts(*o, scratchParts_);  // rare: a plain object inside the tree
    // scratchParts_ is shared by the whole recursion, so `parts` must not be read once the
    // children are being visited.
    parts = &scratchParts_;
  }
  if (!isRoot && parts->isCanvas) return;  // a nested root lays itself out
  GridLayout* grid = parts->grid && parts->grid->Enabled() ? parts->grid : nullptr;
  CanvasGroup* group = parts->group && parts->group->Enabled() ? parts->group : nullptr;
  ScrollView* scroll = parts->scroll && parts->scroll->Enabled() ? parts->scroll : nullptr;

  Affine2 toScreen = parentToScreen;
  Rect rect = parentRect;
  if (!isRoot) {
    // An object without a RectTransform fills its parent (its transform still moves it).
    if (grid && rt) grid->FitOwnHeight(*rt);
    const Vec2 amin = rt ? rt->anchorMin : Vec2{0.0f, 0.0f};
    const Vec2 amax = rt ? rt->anchorMax : Vec2{1.0f, 1.0f};
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    // Read after FitOwnHeight, so a height the grid sets there counts in this same pass.
    const Vec2 delta = rt ? rt->sizeDelta : Vec2{0.0f, 0.0f};
    // The anchors take a share of the parent and sizeDelta adds to it: a parent 400 wide, anchors
    // 0.25 to 0.75 and a delta of -20 give 180.
    const Vec2 size{parentRect.w * (amax.x - amin.x) + delta.x, parentRect.h * (amax.y - amin.y) + delta.y};
    const Vec2 ref{parentRect.x + parentRect.w * Mathf::Lerp(amin.x, amax.x, pivot.x),
                   parentRect.y + parentRect.h * Mathf::Lerp(amin.y, amax.y, pivot.y)};
    const Transform& t = o->transform();
    const Vec2 at = ref + t.LocalPosition().XY();
    // Scale applies first, then rotation, then the move, all about the pivot, which is the origin
    // of the element's own space.
    Affine2 local = Affine2::Translate(at);
    if (t.LocalRotation() != 0.0f) local = local * Affine2::Rotate(t.LocalRotation());
    const Vec2 s = t.LocalScale();
    if (s.x != 1.0f || s.y != 1.0f) local = local * Affine2::Scale(s);
    toScreen = parentToScreen * local;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // A dimmer or backdrop (an element with nothing inside it, filling a chain of elements that
    // fill the root) covers the whole screen, under a phone's notch too, not just its safe area.
    frame.covers = frame.covers && amin.x == 0.0f && amin.y == 0.0f && amax.x == 1.0f && amax.y == 1.0f &&
                   delta.x == 0.0f && delta.y == 0.0f && at.x == ref.x && at.y == ref.y && t.LocalRotation() == 0.0f &&
                   s.x == 1.0f && s.y == 1.0f;
    Affine2 fromScreen;
    if (frame.covers && o->transform().Children().empty() && !(engine().SafeInsets() == ScreenInsets{}) &&
        toScreen.Invert(fromScreen)) {
      const Vec2 screen = engine().ScreenSize();
      rect = fromScreen.Bounds({0.0f, 0.0f, screen.x, screen.y});
    }
  }
  const Rect bounds = toScreen.Bounds(rect);
  if (rt) {
    // Stored before the hidden test below, so a hidden part's top element knows its place even
    // when its insides are skipped. The pass number marks these values as current.
    rt->localRect_ = rect;
    rt->toScreen_ = toScreen;
    rt->screenRect_ = bounds;
    rt->canvas_ = this;
    rt->laidOut_ = layoutPass_;
  }

  if (group) {
    // Alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, unless the group ignores its
    // parents and starts afresh.
    const float a = Mathf::Clamp01(group->alpha);
    if (group->ignoreParentGroups) {
      frame.alpha = a;
      frame.blocks = group->blocksRaycasts;
    } else {
      frame.alpha *= a;
      frame.blocks = frame.blocks && group->blocksRaycasts;
    }
  }

  // A part that can neither be seen nor take a tap (a closed panel's whole page) is left out of
  // the lists, and its insides are laid out only when someone asks where they are: drawing
  // skips the transparent, and taps pass what does not block them.
  const bool hidden = frame.alpha <= 0.0f && !frame.blocks;
  if (listing_ && hidden && !isRoot) {
    if (!o->transform().Children().empty()) skippedPass_ = layoutPass_;
    return;
  }
  const size_t graphicCount = listing_ && !hidden ? parts->graphics.size() : 0;
  for (size_t gi = 0; gi < graphicCount; ++gi) {
    Graphic* g = parts->graphics[gi];
    if (!g->Enabled()) continue;
    Item it;
    it.kind = ItemKind::Graphic;
    it.graphic = g;
    it.localRect = rect;
    it.toScreen = toScreen;
    it.bounds = bounds;
    it.alpha = frame.alpha;
    it.raycast = frame.blocks && g->raycastTarget;
    it.clipped = frame.clipped;
    it.clip = frame.clip;
    items_.push_back(it);
    ++graphicCount_;
  }

  bool pushedClip = false;
  if (scroll && listing_) {
    // The clip is the view's upright screen box, narrowed by any enclosing clip. The view's own
    // graphics were listed above and are not cut by it.
    frame.clip = frame.clipped ? Intersect(frame.clip, bounds) : bounds;
    frame.clipped = true;
    Item it;
    it.kind = ItemKind::PushClip;
    it.clip = frame.clip;
    items_.push_back(it);
    pushedClip = true;
  }

  // Arranging comes before the visits, which read the children's positions and sizes.
  if (grid && rt) grid->ArrangeChildren(*rt);
  for (Transform* ch : o->transform().Children()) Visit(ch->Owner(), rect, toScreen, frame, false);

  if (pushedClip) {
    Item it;
    it.kind = ItemKind::PopClip;
    items_.push_back(it);
  }
}

Graphic* Canvas::Raycast(Vec2 screen) const {
  // Later items are drawn on top, so the search runs from the end. Alpha is not tested: a fully
  // transparent graphic that blocks taps still takes them.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->kind != ItemKind::Graphic || !it->raycast) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    if (!it->bounds.Contains(screen)) continue;
    Affine2 inv;
    if (!it->toScreen.Invert(inv)) continue;
    // The upright bounds are a quick rejection; this test in the element's own space is exact for
    // a rotated one.
    if (it->localRect.Contains(inv.Apply(screen))) return it->graphic;
  }
  return nullptr;
}

bool Canvas::CullBounds(Rect& out) const {
  if (renderMode != CanvasRenderMode::WorldSpace) return false;
  Transform& t = const_cast<Canvas*>(this)->transform();
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const Vec2 size = rt ? rt->sizeDelta : Vec2{100.0f, 100.0f};
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  const Vec2 scale = t.LossyScale();
  // A negative scale mirrors the element but must not give a negative size.
  const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
  const Vec2 p = t.Position().XY();
  // The rectangle around the pivot, three times as large, and round it when turned.
  float left = pivot.x * w + w, right = (1.0f - pivot.x) * w + w;
  float down = pivot.y * h + h, up = (1.0f - pivot.y) * h + h;
  if (t.Rotation() != 0.0f) {
    // The distance to the farthest corner is enough for every angle: reaches of 150 and 150 give
    // about 212 on each side.
    const float r = std::sqrt(std::max(left, right) * std::max(left, right) + std::max(down, up) * std::max(down, up));
    left = right = down = up = r;
  }
  out = {p.x - left, p.y - down, left + right, down + up};
  return true;
}

void Canvas::Draw(Renderer& renderer, const Camera&) {
  // Laying out first keeps the list in step with the tree as it is in this frame.
  Layout();
  int depth = 0;
  for (const Item& it : items_) {
    switch (it.kind) {
      case ItemKind::PushClip:
        renderer.PushClip(it.clip);
        ++depth;
        break;
      case ItemKind::PopClip:
        if (depth > 0) {
          renderer.PopClip();
          --depth;
        }
        break;
      case ItemKind::Graphic:
        if (it.alpha <= 0.0f) break;
        if (it.clipped && !Overlaps(it.bounds, it.clip)) break;  // scrolled out of view
        it.graphic->DrawGraphic(renderer, GraphicDrawState{it.localRect, it.toScreen, it.alpha});
        break;
    }
  }
}

bool Canvas::GroupsAllowInteraction(const SceneObject& object) {
  // Climbs from the object itself, nearest group first. A group that is not interactable settles
  // it as false, while one that ignores its parents, or the canvas after its own group has been
  // tested, ends the climb as true.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    CanvasGroup* g = nullptr;
    bool isCanvas = false;
    if (auto* rt = o->GetComponent<RectTransform>()) {
      const RectTransform::Parts& parts = rt->GetParts();
      g = parts.group;
      isCanvas = parts.isCanvas;
    } else {
      g = o->GetComponent<CanvasGroup>();
      isCanvas = o->GetComponent<Canvas>() != nullptr;
    }
    if (g && g->Enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
    if (isCanvas) return true;
  }
  return true;
}

}  // namespace verdant
