/*
 * Moves a focus ring over the buttons and turns key counts into moves, presses and scrolling,
 * working out what is reachable afresh for each key instead of keeping a list. OnUpdate calls
 * Next, Previous, Press and Scroll; the first two go through Move, which picks an entry of
 * Reachable and gives it to Focus. Reachable and InView both judge by a raycast at the centre of a
 * rectangle, so the layout must be settled before either runs. The focused button and the ring are
 * kept in Refs and checked for null before they are used.
 */
#include "ui/KeyboardFocus.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"

namespace verdant {
namespace {

// The walk starts at the object itself, so a component on it counts, and the nearest holder wins.
// A null object gives null.
template <class T>
T* Above(SceneObject* o) {
  for (; o; o = o->Parent()) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

// Parent before children, which gives hierarchy order. An inactive object cuts off its whole
// branch, so ActiveSelf is enough here as long as the walk starts from an active root.
void Collect(SceneObject* o, std::vector<Button*>& out) {
  if (!o->ActiveSelf()) return;
  if (auto* b = o->GetComponent<Button>()) out.push_back(b);
  for (Transform* ch : o->transform().Children()) Collect(ch->Owner(), out);
}

Vec2 Centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

}  // namespace

std::vector<Button*> KeyboardFocus::Reachable() {
  std::vector<Button*> out;
  EventSystem* events = EventSystem::For(scene());
  events->EnsureLayout();  // the rectangles below as this frame draws them
  const Vec2 screen = engine().ScreenSize();
  for (Canvas* c : CanvasesFromTop()) {
    std::vector<Button*> found;
    Collect(&c->gameObject(), found);
    std::vector<Button*> whole;  // buttons as large as the screen: backdrops, a full-screen card
    for (Button* b : found) {
      if (!b->IsInteractable()) continue;
      auto* rt = b->gameObject().GetComponent<RectTransform>();
      if (!rt) continue;
      const Rect r = rt->ScreenRect();
      if (r.w <= 0.0f || r.h <= 0.0f) continue;
      // The hit may be a child such as a label, so the nearest button above it is compared. Any
      // other button, or none, means this one is covered.
      Graphic* top = events->Raycast(Centre(r));
      if (!top || Above<Button>(&top->gameObject()) != b) continue;
      // On a 1000 by 2000 screen the limit is 1,800,000, so a 1000 by 1900 card is held back until
      // the canvas's smaller buttons are listed.
      if (r.w * r.h >= screen.x * screen.y * 0.9f) whole.push_back(b);
      else out.push_back(b);
    }
    out.insert(out.end(), whole.begin(), whole.end());
  }
  return out;
}

void KeyboardFocus::Move(int step) {
  const std::vector<Button*> list = Reachable();
  if (list.empty()) {
    HideRing();
    return;
  }
  const auto at = std::find(list.begin(), list.end(), focused_.get());
  const int n = static_cast<int>(list.size());
  int i = 0;
  // Adding n keeps the remainder from going negative: from index 0 of 5 with step -1, (0 - 1 + 5)
  // % 5 = 4, the last button. A focus that has left the list starts from the first button going
  // forward and the last going back.
  if (at != list.end()) i = (static_cast<int>(at - list.begin()) + step + n) % n;
  else if (step < 0) i = n - 1;
  Focus(list[static_cast<size_t>(i)]);
}

void KeyboardFocus::Next() { Move(1); }
void KeyboardFocus::Previous() { Move(-1); }

void KeyboardFocus::Press() {
  const std::vector<Button*> list = Reachable();
  Button* b = focused_.get();
  // The ring must be showing too: after a pointer press has hidden it, the first Press only puts
  // it on the first reachable button, and the second one invokes that button.
  if (!b || !RingShown() || std::find(list.begin(), list.end(), b) == list.end()) {
    if (!list.empty()) Focus(list.front());
    return;
  }
  b->OnClick.Invoke();
}

ScrollView* KeyboardFocus::ListToScroll() {
  EventSystem::For(scene())->EnsureLayout();  // the rectangles below as this frame draws them
  if (Button* b = focused_.get(); b && RingShown()) {
    if (auto* list = Above<ScrollView>(&b->gameObject()); list && InView(list)) return list;
  }
  // Else the list in view on the topmost canvas: one whose middle a press would reach.
  for (Canvas* c : CanvasesFromTop()) {
    std::vector<SceneObject*> todo{&c->gameObject()};
    while (!todo.empty()) {
      SceneObject* o = todo.back();
      todo.pop_back();
      if (!o->ActiveSelf()) continue;
      if (auto* list = o->GetComponent<ScrollView>(); list && InView(list)) return list;
      // The stack pops its last entry first, so the children go on in reverse and are visited in
      // hierarchy order.
      const auto& children = o->transform().Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back((*it)->Owner());
    }
  }
  return nullptr;
}

// Relies on the caller having settled the layout. The hit is usually something inside the list, so
// its parents are climbed until the list is met; no hit means not in view.
bool KeyboardFocus::InView(ScrollView* list) {
  auto* rt = list->gameObject().GetComponent<RectTransform>();
  if (!rt || !list->gameObject().ActiveInHierarchy()) return false;
  const Rect r = rt->ScreenRect();
  if (r.w <= 0.0f || r.h <= 0.0f) return false;
  Graphic* top = EventSystem::For(scene())->Raycast(Centre(r));
  for (SceneObject* o = top ? &top->gameObject() : nullptr; o; o = o->Parent()) {
    if (o == &list->gameObject()) return true;
  }
  return false;
}

std::vector<Canvas*> KeyboardFocus::CanvasesFromTop() {
  std::vector<Canvas*> canvases;
  for (SceneObject* root : scene().Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    if (auto* c = root->GetComponent<Canvas>(); c && c->renderMode == CanvasRenderMode::ScreenSpace)
      canvases.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep the order of the scene's roots.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return canvases;
}

void KeyboardFocus::Scroll(float direction) {
  if (ScrollView* list = ListToScroll()) list->SetScrollPosition(list->ScrollPosition() + direction * SCROLL_STEP);
}

void KeyboardFocus::Focus(Button* b) {
  focused_ = b;
  RectTransform* ring = ring_.get();
  if (!ring) {
    // Two bands, dark outside and light inside, so the ring reads on light and dark buttons.
    ring = UIFactory::CreateRect(b->gameObject(), "FocusRing");
    const std::array<Color, 2> bands{Color::FromHex(0x1B2A49), Color::FromHex(0xFFD54F)};
    for (size_t k = 0; k < bands.size(); ++k) {
      // The outer band starts at 0 and the inner one at 7. The top bars therefore sit at -3.5 and
      // -10.5, and the inner band's bars are 14 shorter, 7 at each end.
      const float in = RING_WIDTH * static_cast<float>(k);
      const float w = RING_WIDTH;
      struct Side {
        Vec2 min, max, pos, size;
      };
      const std::array<Side, 4> sides{{{{0, 1}, {1, 1}, {0, -in - w * 0.5f}, {-2 * in, w}},
                                       {{0, 0}, {1, 0}, {0, in + w * 0.5f}, {-2 * in, w}},
                                       {{0, 0}, {0, 1}, {in + w * 0.5f, 0}, {w, -2 * in}},
                                       {{1, 0}, {1, 1}, {-in - w * 0.5f, 0}, {w, -2 * in}}}};
      for (const Side& sd : sides) {
        Image* bar = UIFactory::CreateImage(ring->gameObject(), "Band", {}, bands[k]);
        // A neighbour's centre under a bar would otherwise resolve to the button holding the ring,
        // and the neighbour would drop out of Reachable.
        bar->raycastTarget = false;
        auto* rt = bar->gameObject().GetComponent<RectTransform>();
        rt->SetAnchors(sd.min, sd.max);
        rt->sizeDelta = sd.size;
        rt->SetAnchoredPosition(sd.pos);
      }
    }
    ring_ = ring;
  }
  ring->gameObject().transform().SetParent(&b->gameObject().transform());
  ring->Stretch(-2.0f * RING_WIDTH);
  ring->gameObject().SetActive(true);
}

void KeyboardFocus::HideRing() {
  if (RectTransform* ring = ring_.get()) ring->gameObject().SetActive(false);
}

// The ring is a child of the focused button, so deactivating any ancestor makes this false without
// a call to HideRing.
bool KeyboardFocus::RingShown() const {
  const RectTransform* ring = ring_.get();
  return ring && ring->gameObject().ActiveInHierarchy() && focused_.get();
}

void KeyboardFocus::OnUpdate() {
  const Input& in = engine().GetInput();
  if (in.GetPointerDown() && RingShown()) HideRing();  // a mouse or finger player needs no ring
  for (int k = in.NavKeyCount(NavKey::Next); k > 0; --k) Next();
  for (int k = in.NavKeyCount(NavKey::Previous); k > 0; --k) Previous();
  if (in.NavKeyCount(NavKey::Press) > 0) Press();
  // Opposite presses in one frame cancel: 3 Down and 1 Up give 2, a single move of 320 reference
  // pixels.
  const int down = in.NavKeyCount(NavKey::Down) - in.NavKeyCount(NavKey::Up);
  if (down != 0) Scroll(static_cast<float>(down));
}

}  // namespace verdant
