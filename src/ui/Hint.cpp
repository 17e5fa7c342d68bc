#include "ui/Hint.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/RichText.h"

namespace verdant {

int32_t Hint::RandomHint() const {
  if (hints.empty()) return 0;
  return Random::Shared().Range(0, static_cast<int32_t>(hints.size()));
}

void Hint::OnStart() {
  if (!hintText) hintText = gameObject().GetComponent<RichText>();
  if (!hintText || hints.empty()) return;  // nothing to say: the line stays as it is
  const int32_t i = RandomHint();
  if (i >= 0 && static_cast<size_t>(i) < hints.size()) hintText->SetText(hints[static_cast<size_t>(i)]);
}

}  // namespace verdant
