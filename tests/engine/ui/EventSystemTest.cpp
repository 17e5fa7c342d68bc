#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

// A button in the middle of the screen with a full-screen panel drawn over it.
struct OverlayFixture : UiFixture {
  Button* button = nullptr;
  CanvasGroup* overlay = nullptr;
  int clicks = 0;
  const Vec2 centre{270, 480};

  void SetUp() override {
    UiFixture::SetUp();
    button = UIFactory::CreateButton(Root(), "button", "ui/button", "OK");
    PlaceAt(button, {540, 960}, {300, 120});
    button->OnClick.Add(DelegateKey::Tagged(this, 1), [this] { ++clicks; });
    Image* panel = UIFactory::CreateImage(Root(), "panel", {}, Color(0, 0, 0, 0.5f));
    overlay = panel->gameObject().AddComponent<CanvasGroup>();
    overlay->Hide();  // alpha 0, lets presses through
  }
};

TEST_F(OverlayFixture, AHiddenNonBlockingGroupLetsThePressThroughToTheButtonBelow) {
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(OverlayFixture, ABlockingGroupSwallowsThePressEvenAtAlphaZero) {
  overlay->blocksRaycasts = true;  // alpha still 0
  Down(centre);
  EXPECT_TRUE(Events().IsPointerOverUI());
  EXPECT_FALSE(button->IsPressed());
  Up(centre);
  EXPECT_EQ(clicks, 0);
  Draw();
  EXPECT_EQ(host.renderer().rects, 0) << "an alpha-0 panel is not drawn";
}

TEST_F(OverlayFixture, NonInteractableButtonsDoNotClickButStillTakeThePress) {
  button->interactable = false;
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->targetGraphic->stateTint, button->disabledColor);

  button->interactable = true;
  CanvasGroup* group = button->gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;  // a locked group locks the buttons in it
  Down(centre);
  EXPECT_TRUE(Events().IsPointerOverUI()) << "the press is the interface's, not the garden's";
  Up(centre);
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(OverlayFixture, ClickNeedsPressAndReleaseOnTheButton) {
  const Vec2 outside{20, 20};
  // Press on it, release elsewhere: no click.
  Down(centre);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(button->targetGraphic->stateTint, button->pressedColor);
  Move(outside);
  EXPECT_EQ(button->targetGraphic->stateTint, button->normalColor) << "pressed look only while over it";
  Up(outside);
  EXPECT_EQ(clicks, 0);
  // Press elsewhere, release on it: no click.
  Down(outside);
  Move(centre);
  EXPECT_FALSE(button->IsPressed());
  Up(centre);
  EXPECT_EQ(clicks, 0);
  // Press, wander off, come back, release: a click.
  Down(centre);
  Move(outside);
  Move(centre + Vec2{10, 0});
  Up(centre + Vec2{10, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Events().CurrentSelected(), &button->gameObject());
}

TEST_F(OverlayFixture, APressBelongsToWhereItBeganUntilItsRelease) {
  const Vec2 ground{20, 900};
  // Begun on the world: the world's, even over the button.
  Down(ground);
  EXPECT_FALSE(Events().IsPointerOverUI());
  Move(centre);
  EXPECT_FALSE(Events().IsPointerOverUI());
  EXPECT_TRUE(Events().IsPointerOverUIElement());
  Up(centre);
  EXPECT_FALSE(Events().IsPointerOverUI()) << "the release frame still belongs to the world";
  EXPECT_EQ(Events().CurrentSelected(), nullptr);
  // Begun on the button: the interface's, even over the ground and in the release's frame.
  Down(centre);
  EXPECT_TRUE(Events().IsPointerOverUI());
  Move(ground);
  EXPECT_TRUE(Events().IsPointerOverUI());
  Up(ground);
  EXPECT_TRUE(Events().IsPointerOverUI());
  host.Frame();
  EXPECT_FALSE(Events().IsPointerOverUI()) << "no press, pointer over the ground";
}

TEST_F(UiFixture, TheLastDrawnGraphicWinsAcrossSiblingsAndCanvases) {
  int first = 0, second = 0, top = 0;
  Button* a = UIFactory::CreateButton(Root(), "a");
  Button* b = UIFactory::CreateButton(Root(), "b");
  PlaceAt(a, {540, 960}, {300, 300});
  PlaceAt(b, {640, 960}, {300, 300});  // overlaps a's right part, drawn after it
  a->OnClick.Add(DelegateKey::Tagged(this, 1), [&] { ++first; });
  b->OnClick.Add(DelegateKey::Tagged(this, 2), [&] { ++second; });
  Tap(Screen({600, 960}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  Tap(Screen({420, 960}));
  EXPECT_EQ(first, 1);

  // A canvas with a higher sorting order lies over this one.
  Canvas* popup = UIFactory::CreateCanvas(*scene, "popup", 5);
  Button* c = UIFactory::CreateButton(popup->gameObject(), "c");
  PlaceAt(c, {420, 960}, {100, 100});
  c->OnClick.Add(DelegateKey::Tagged(this, 3), [&] { ++top; });
  Tap(Screen({420, 960}));
  EXPECT_EQ(top, 1);
  EXPECT_EQ(first, 1);
  // Hiding its object hands the press back.
  popup->gameObject().SetActive(false);
  Tap(Screen({420, 960}));
  EXPECT_EQ(first, 2);
}

TEST_F(UiFixture, GraphicsThatAreNotRaycastTargetsLetPressesThrough) {
  int clicks = 0;
  Button* b = UIFactory::CreateButton(Root(), "b", "ui/button", "Label over the whole button");
  PlaceAt(b, {540, 960}, {400, 100});
  b->OnClick.Add(DelegateKey::Tagged(this, 1), [&] { ++clicks; });
  RichText* label = b->gameObject().FindChild("Label")->GetComponent<RichText>();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->raycastTarget);
  Tap(Screen({540, 960}));  // lands on the label's rect; the button takes it
  EXPECT_EQ(clicks, 1);
  Image* decoration = UIFactory::CreateImage(Root(), "sparkle", "fx/sparkle");
  decoration->raycastTarget = false;
  Tap(Screen({540, 960}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, ADestroyedButtonMidPressIsForgottenSafely) {
  int clicks = 0;
  Button* b = UIFactory::CreateButton(Root(), "b");
  PlaceAt(b, {540, 960}, {300, 300});
  b->OnClick.Add(DelegateKey::Tagged(this, 1), [&] { ++clicks; });
  Down(Screen({540, 960}));
  scene->Destroy(&b->gameObject());
  host.Frame();
  Up(Screen({540, 960}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Events().CurrentSelected(), nullptr);
}

}  // namespace
}  // namespace verdant
