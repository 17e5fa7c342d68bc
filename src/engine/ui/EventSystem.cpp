#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace verdant {

EventSystem* EventSystem::For(Scene& scene) {
  // Every canvas asks when it is created; the last answer is kept so a scene with thousands of
  // objects (a large garden's labels) is not searched once per canvas.
  static Ref<EventSystem> last;
  if (EventSystem* es = last.get(); es && &es->scene() == &scene && es->gameObject().ActiveInHierarchy()) return es;
  if (EventSystem* es = scene.MayHold<EventSystem>() ? scene.FindComponent<EventSystem>() : nullptr) {
    last = es;
    return es;
  }
  // Set before the component exists, so it registers straight into its place in the order.
  scene.SetExecutionOrder<EventSystem>(EXECUTION_ORDER);
  EventSystem* made = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  last = made;
  return made;
}

SceneObject* EventSystem::CurrentSelected() const {
  Component* c = selected_.get();
  return c ? &c->gameObject() : nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
  if (!object) {
    selected_.reset();
    return;
  }
  // Selection is by component so that a destroyed object reads as nothing selected.
  selected_ = object->Components().empty() ? nullptr : object->Components().front().get();
}

void EventSystem::CollectCanvases() {
  canvases_.clear();
  for (Drawable* d : scene().Drawables()) {
    auto* c = dynamic_cast<Canvas*>(d);
    if (c && c->IsActiveAndEnabled() && !c->gameObject().IsDestroyed()) canvases_.push_back(c);
  }
  // Drawn bottom to top by layer, then sorting order, then creation: tested top first. An
  // insertion sort, stable and without the buffer std::stable_sort allocates (a few canvases).
  auto below = [](const Canvas* a, const Canvas* b) {
    if (a->DrawLayer() != b->DrawLayer()) return a->DrawLayer() < b->DrawLayer();
    return a->SortingOrder() < b->SortingOrder();
  };
  for (size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    size_t j = i;
    while (j > 0 && below(c, canvases_[j - 1])) {
      canvases_[j] = canvases_[j - 1];
      --j;
    }
    canvases_[j] = c;
  }
  std::reverse(canvases_.begin(), canvases_.end());
}

void EventSystem::EnsureLayout() {
  const int64_t frame = time().frameCount;
  if (frame == laidOutFrame_) return;
  laidOutFrame_ = frame;
  CollectCanvases();
  for (Canvas* c : canvases_) c->Layout();
}

void EventSystem::EnsureHover() {
  if (hoverValid_) return;
  EnsureLayout();
  hover_ = Raycast(engine().GetInput().PointerPosition());
  hoverValid_ = true;
}

Graphic* EventSystem::Raycast(Vec2 screen) {
  EnsureLayout();
  for (Canvas* c : canvases_) {
    if (Graphic* g = c->Raycast(screen)) return g;
  }
  return nullptr;
}

PointerHandler* EventSystem::FindHandler(SceneObject* object, bool press, bool drag, bool scroll) {
  for (SceneObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !c->IsActiveAndEnabled()) continue;
      if ((press && h->HandlesPress()) || (drag && h->HandlesDrag()) || (scroll && h->HandlesScroll())) return h;
    }
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool EventSystem::IsInBranch(SceneObject* object, Component* handler) {
  if (!handler) return false;
  for (SceneObject* o = object; o; o = o->Parent()) {
    if (o == &handler->gameObject()) return true;
  }
  return false;
}

PointerHandler* EventSystem::Live(const Ref<Component>& ref) const {
  Component* c = ref.get();
  if (!c || !c->IsActiveAndEnabled() || c->gameObject().IsDestroyed()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

void EventSystem::EndPress() {
  press_.reset();
  drag_.reset();
  dragging_ = false;
  eligibleForClick_ = false;
}

void EventSystem::OnDisable() {
  if (PointerHandler* p = Live(press_)) p->OnPressCanceled();
  if (PointerHandler* d = dragging_ ? Live(drag_) : nullptr)
    d->OnEndDrag(PointerEvent{lastPosition_, {}, pressPosition_});
  EndPress();
  owner_ = Owner::None;
  processedFrame_ = -1;
}

void EventSystem::Process() {
  const int64_t frame = time().frameCount;
  if (frame == processedFrame_) return;
  processedFrame_ = frame;
  if (releaseFrame_) {
    owner_ = Owner::None;
    releaseFrame_ = false;
  }

  Input& in = engine().GetInput();
  const Vec2 pos = in.PointerPosition();
  hoverValid_ = false;
  hover_ = nullptr;
  if (!in.GetPointerDown() && !in.GetPointer() && !in.GetPointerUp() && in.ScrollDelta() == 0.0f) {
    // An idle pointer: nothing to deliver. Hit testing waits until someone asks.
    if (owner_ != Owner::None && !releaseFrame_) {
      EndPress();
      owner_ = Owner::None;
    }
    lastPosition_ = pos;
    return;
  }
  EnsureHover();
  SceneObject* hoverObject = hover_ ? &hover_->gameObject() : nullptr;
  PointerEvent e{pos, pos - lastPosition_, pressPosition_, 0.0f};

  if (in.GetPointerDown()) {
    EndPress();
    pressPosition_ = pos;
    e.pressPosition = pos;
    e.delta = {};
    if (hover_) {
      owner_ = Owner::Interface;
      PointerHandler* p = FindHandler(hoverObject, true, false, false);
      PointerHandler* d = FindHandler(hoverObject, false, true, false);
      press_ = p ? p->HandlerComponent() : nullptr;
      drag_ = d ? d->HandlerComponent() : nullptr;
      eligibleForClick_ = p != nullptr;
      selected_ = press_;
      if (p) p->OnPointerDown(e);
    } else {
      owner_ = Owner::World;
      selected_.reset();
    }
  } else if (in.GetPointer() && owner_ == Owner::Interface) {
    PointerHandler* p = Live(press_);
    PointerHandler* d = Live(drag_);
    if (!dragging_ && d) {
      const Vec2 moved = pos - pressPosition_;
      if (moved.Length() > dragThreshold) {
        dragging_ = true;
        d->OnBeginDrag(e);
        if (p && p != d) {
          // The list took the gesture: the button under the finger must not click.
          p->OnPressCanceled();
          press_.reset();
          p = nullptr;
          eligibleForClick_ = false;
        }
      }
    }
    if (dragging_ && d) d->OnDrag(e);
    if (p) p->OnPointerInside(IsInBranch(hoverObject, press_.get()));
  }

  if (in.GetPointerUp()) {
    if (owner_ == Owner::Interface) {
      PointerHandler* p = Live(press_);
      PointerHandler* d = Live(drag_);
      if (p) {
        p->OnPointerUp(e);
        // The click goes to the pressed handler only if the release is over it.
        PointerHandler* releasedOn = hoverObject ? FindHandler(hoverObject, true, false, false) : nullptr;
        if (eligibleForClick_ && releasedOn == p) p->OnPointerClick(e);
      }
      if (dragging_ && d) {
        if (e.delta.x != 0.0f || e.delta.y != 0.0f) d->OnDrag(e);  // the move that came with the release
        d->OnEndDrag(e);
      }
    }
    EndPress();
    releaseFrame_ = true;
  } else if (!in.GetPointer() && !in.GetPointerDown()) {
    // No press in progress (or it was lost): nobody owns the pointer.
    if (owner_ != Owner::None && !releaseFrame_) {
      EndPress();
      owner_ = Owner::None;
    }
  }

  if (in.ScrollDelta() != 0.0f) {
    if (PointerHandler* s = hoverObject ? FindHandler(hoverObject, false, false, true) : nullptr) {
      PointerEvent se = e;
      se.scroll = in.ScrollDelta();
      s->OnScroll(se);
    }
  }
  lastPosition_ = pos;
}

bool EventSystem::IsPointerOverUIElement() {
  Process();
  EnsureHover();
  return hover_ != nullptr;
}

bool EventSystem::PressBelongsToUI() {
  Process();
  return owner_ == Owner::Interface;
}

bool EventSystem::IsPointerOverUI() {
  Process();
  if (owner_ == Owner::Interface) return true;
  if (owner_ == Owner::World) return false;
  EnsureHover();
  return hover_ != nullptr;
}

bool EventSystem::IsDragging() {
  Process();
  return dragging_;
}

}  // namespace verdant
