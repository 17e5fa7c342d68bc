#include "garden/Border.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace verdant {

void Border::OnCreate() { PlaceMarkers(); }

void Border::OnUpdate() {
  if (placed_ && engine().ScreenSize() != placedFor_) PlaceMarkers();
}

void Border::PlaceMarkers() {
  Camera* cam = Camera::Main();
  if (!cam || !topLeft || !bottomRight) return;
  const Vec2 camera = cam->transform().Position().XY();
  if (!placed_) cameraHome_ = camera;
  // The view as it is from where the camera stood at first: scrolling the garden since then
  // does not move the area.
  const Vec2 shift = camera - cameraHome_;
  Vec2 screen{0.0f, 0.0f};
  if (topLeftTrans) {
    if (Canvas* canvas = topLeftTrans->GetCanvas()) canvas->Layout();
    const Rect r = topLeftTrans->ScreenRect();
    screen = {r.x, r.y};
  }
  const Rect view = cam->ViewRect();
  const Vec3 w = cam->ScreenToWorldPoint(screen);
  // A corner element off the screen still gives an area inside the view.
  const Vec2 p{std::clamp(w.x, view.x, view.x + view.w) - shift.x, std::clamp(w.y, view.y, view.y + view.h) - shift.y};
  const Vec2 centre = cam->ViewCenter() - shift;
  topLeft->transform().SetLocalPosition({p.x, p.y, 0.0f});
  bottomRight->transform().SetLocalPosition({2.0f * centre.x - p.x, 2.0f * centre.y - p.y, 0.0f});
  placed_ = true;
  placedFor_ = engine().ScreenSize();
}

}  // namespace verdant
