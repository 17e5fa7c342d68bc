/*
 * Unless the interface holds the input, reads the mouse or the first touch in each frame and turns
 * it into a camera drag or a tap. A press clears the drag flag and stores its world point,
 * movement scrolls the camera, and a release counts as a tap only if the flag is still clear. A
 * tap shows a ring, then goes by collider tag to the garden, the top cloud or a butterfly.
 */
#include "garden/TouchScreenManager.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "garden/Garden.h"
#include "garden/Pool.h"
#include "garden/TopCloud.h"
#include "garden/Catchable.h"

namespace verdant {

void TouchScreenManager::OnCreate() {
  pool = Pool::Instance();
  hits_.reserve(8);
}

void TouchScreenManager::OnStart() {
  cam = Camera::Main();
  if (cam) {
    StartPosition = cam->transform().Position().XY();
    bottom = cam->transform().Position().y;
  }
  ChangeTopPosition();
  garden = Garden::Instance();
}

void TouchScreenManager::ChangeTopPosition() {
  if (!topCloud) return;
  // The scroll limit lies three units under the cloud but not below 0.5: a cloud at y 9.5 gives
  // 6.5, one at y 2 gives 0.5.
  top = Mathf::Clamp(topCloud->Position().y - 3.0f, 0.5f, 10000.0f);
}

Vec2 TouchScreenManager::GetWorldPosition() const {
  const Input& in = const_cast<TouchScreenManager*>(this)->engine().GetInput();
  Vec2 screen = in.PointerPosition();
  if (!in.mousePresent && in.TouchCount() > 0) screen = in.GetTouch(0).position;
  return cam ? cam->ScreenToWorldPoint(screen).XY() : screen;
}

void TouchScreenManager::OnUpdate() {
  const Input& in = engine().GetInput();
  // Asking the interface whether it owns the pointer means hit-testing it: only worth doing in
  // a frame in which the pointer does something. Without input nothing below acts anyway.
  const bool pointerActive =
      in.mousePresent ? (in.GetPointerDown() || in.GetPointer() || in.GetPointerUp()) : in.TouchCount() > 0;
  // An open panel, or a press that belongs to the interface, takes all input.
  if (!events_) events_ = EventSystem::For(scene());  // looked up once, not every frame
  if (EventSystem* es = events_.get(); es && (es->CurrentSelected() || (pointerActive && es->IsPointerOverUI())))
    return;
  // Only full opacity blocks; at alpha 0.9, say, input still passes.
  if (leftFeatureCG && leftFeatureCG->alpha == 1.0f) return;
  if (rightFeatureCG && rightFeatureCG->alpha == 1.0f) return;
  // Checked after the returns above, so a cloud moved while a panel is open is picked up once
  // input is free again.
  if (topCloud && topCloud->hasChanged) {
    ChangeTopPosition();
    topCloud->hasChanged = false;
  }
  if (in.mousePresent) {
    if (in.GetPointerDown()) {
      StartPosition = GetWorldPosition();
      isDrag = false;
    }
    if (in.GetPointer()) {
      DragCamera();
      // Taken again after the camera moved, because world points shift with it; a point from
      // before the move would count the camera's own travel as finger movement next frame.
      StartPosition = GetWorldPosition();
    }
    if (in.GetPointerUp()) TouchScreen();
    return;
  }
  if (in.TouchCount() == 0) return;
  const Touch t = in.GetTouch(0);
  if (t.phase == TouchPhase::Began) {
    isDrag = false;
    StartPosition = GetWorldPosition();
  } else if (t.phase == TouchPhase::Moved) {
    DragCamera();
    StartPosition = GetWorldPosition();
  } else if (t.phase == TouchPhase::Ended) {
    TouchScreen();
  }
}

void TouchScreenManager::DragCamera() {
  if (!cam) return;
  NewPosition = GetWorldPosition();
  const float d = NewPosition.y - StartPosition.y;
  if (!isDrag && std::fabs(d) > DRAG_THRESHOLD) isDrag = true;
  Transform& t = cam->transform();
  Vec3 p = t.Position();
  const float y = p.y;
  // The camera moves against the finger: d = 0.5 at y 5 asks for 4.5. A camera already beyond a
  // bound is not pushed further out, nor pulled back to the bound by such a drag.
  if ((d > 0.0f && y < bottom) || (d < 0.0f && y > top)) return;
  const float wanted = y - d;
  if (wanted < bottom) p.y = bottom;
  else if (wanted > top) p.y = top;
  else p.y = y - d;
  t.SetPosition(p);
}

void TouchScreenManager::TouchScreen() {
  if (isDrag) return;
  const Vec2 p = GetWorldPosition();
  touchPosWorld = {p, 0.0f};
  if (pool) pool->SpamTap(p);
  Physics2D::OverlapPointAll(scene(), p, hits_);
  if (hits_.empty()) return;
  // With several colliders under the tap only a butterfly reacts, the first one found; without one
  // nothing is touched, even if a slot is among them.
  if (hits_.size() > 1) {
    for (Collider2D* c : hits_) {
      if (c->gameObject().CompareTag("Butterfly")) {
        TouchedButterfly(&c->gameObject());
        return;
      }
    }
    return;
  }
  SceneObject* o = &hits_[0]->gameObject();
  if (o->CompareTag("Butterfly")) TouchedButterfly(o);
  else if (o->CompareTag("Plant")) TouchedPlant(o);
  else if (o->CompareTag("Item")) TouchedItem(o);
  else if (o->CompareTag("TopCloud")) TouchedTopCloud(o);
}

void TouchScreenManager::TouchedButterfly(SceneObject* object) {
  if (auto* b = object->GetComponent<Catchable>()) b->Touched();
}

void TouchScreenManager::TouchedPlant(SceneObject* object) {
  if (garden) garden->TouchedPland(object);
}

void TouchScreenManager::TouchedItem(SceneObject* object) {
  if (garden) garden->TouchedItem(object);
}

void TouchScreenManager::TouchedTopCloud(SceneObject* object) {
  if (auto* c = object->GetComponent<TopCloud>()) c->ExpandGarden();
}

}  // namespace verdant
