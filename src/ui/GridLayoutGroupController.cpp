#include "ui/GridLayoutGroupController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace verdant {

void GridLayoutGroupController::OnStart() { Resize(); }

void GridLayoutGroupController::OnUpdate() {
  if (engine().ScreenSize() != sizedFor_) Resize();
}

bool GridLayoutGroupController::Resize() {
  sizedFor_ = engine().ScreenSize();
  auto* grid = gameObject().GetComponent<GridLayout>();
  RectTransform* content = contentRT ? contentRT : gameObject().GetComponent<RectTransform>();
  if (!grid || !content) return false;
  // Sizes come from a layout pass: run one so they are this window's.
  if (Canvas* canvas = content->GetCanvas()) {
    canvas->Layout();
  } else {
    for (const SceneObject* o = &content->gameObject(); o; o = o->Parent()) {
      if (auto* c = o->GetComponent<Canvas>()) {
        c->Layout();
        break;
      }
    }
  }

  const Vec2 at = content->AnchoredPosition();
  const float w = content->Size().x;
  const float a = (w - GAPS) * 0.25f;
  if (!std::isfinite(a) || !(a > 0.0f)) {
    Log::Info(gameObject().Name() + ": " + std::to_string(static_cast<long long>(w)) +
              " reference pixels leave no room for its cells; kept as laid out");
    return false;
  }
  grid->cellSize = {a, a};
  if (contentRT) {
    const float h = contentRT->Size().y;
    const float height = a * ROWS + ROW_GAPS;
    contentRT->sizeDelta = {contentRT->sizeDelta.x, contentRT->sizeDelta.y + (height - h)};
    // The top edge stays put: for content pivoted at its bottom this is a move by h - H.
    contentRT->SetAnchoredPosition({at.x, at.y + (1.0f - contentRT->pivot.y) * (h - height)});
  }
  return true;
}

}  // namespace verdant
