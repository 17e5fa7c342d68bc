#include "garden/Border.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace verdant {

void Border::OnCreate() {
  Camera* cam = Camera::Main();
  if (!cam || !topLeft || !bottomRight) return;
  Vec2 screen{0.0f, 0.0f};
  if (topLeftTrans) {
    if (Canvas* canvas = topLeftTrans->GetCanvas()) canvas->Layout();
    const Rect r = topLeftTrans->ScreenRect();
    screen = {r.x, r.y};
  }
  const Vec3 p = cam->ScreenToWorldPoint(screen);
  topLeft->transform().SetLocalPosition({p.x, p.y, 0.0f});
  bottomRight->transform().SetLocalPosition({-p.x, -p.y, 0.0f});
}

}  // namespace verdant
