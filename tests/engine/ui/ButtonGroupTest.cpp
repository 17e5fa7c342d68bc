#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

// A button remembers the canvas groups above it; a group added above it later still counts.
TEST_F(UiFixture, AGroupAddedAboveAButtonLaterStillLocksIt) {
  RectTransform* panel = UIFactory::CreateRect(Root(), "panel");
  Button* b = UIFactory::CreateButton(panel->gameObject(), "b", "ui/button", "Go");
  PlaceAt(b, {540, 960}, {300, 120});
  host.Frame();
  EXPECT_TRUE(b->IsInteractable());
  host.Frame();
  auto* g = panel->gameObject().AddComponent<CanvasGroup>();
  g->interactable = false;
  host.Frame();
  EXPECT_FALSE(b->IsInteractable());
  EXPECT_EQ(b->targetGraphic->stateTint, b->disabledColor);
  g->interactable = true;
  host.Frame();
  EXPECT_TRUE(b->IsInteractable());
  EXPECT_EQ(b->targetGraphic->stateTint, b->normalColor);
}

}  // namespace
}  // namespace verdant
