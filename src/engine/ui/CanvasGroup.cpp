#include "engine/ui/CanvasGroup.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace verdant {
namespace {
void Refresh(SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (auto* b = dynamic_cast<Button*>(c.get())) b->RefreshTint();
  }
  for (Transform* ch : o.transform().Children()) Refresh(*ch->Owner());
}
}  // namespace

void CanvasGroup::TellButtons() {
  // Before the scene starts every button sets its own tint when it is created.
  if (!scene().Started()) return;
  Refresh(gameObject());
}

}  // namespace verdant
