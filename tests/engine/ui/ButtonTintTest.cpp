/*
 * Checks that a button's tint is right immediately after a change to its own flag, to a canvas
 * group above it or to its place in the tree. The fixture nests the button under an inner and an
 * outer group, and the tests change one of these and read the tint without running a frame. Only
 * real changes may touch the tint, and buttons must not add themselves to the scene's per-frame
 * work.
 */
#include <functional>

#include "engine/ui/UiFixture.h"

namespace verdant {
namespace {

// A button's tint follows the things it depends on the moment they change: no frame has to run
// between the change and the look.
struct ButtonTintFixture : UiFixture {
  RectTransform* outer = nullptr;
  RectTransform* inner = nullptr;
  CanvasGroup* outerGroup = nullptr;
  CanvasGroup* innerGroup = nullptr;
  Button* button = nullptr;

  void SetUp() override {
    // Has to come first: the scene and the root used below belong to the base fixture.
    UiFixture::SetUp();
    outer = UIFactory::CreateRect(Root(), "outer");
    outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
    inner = UIFactory::CreateRect(outer->gameObject(), "inner");
    innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    button = UIFactory::CreateButton(inner->gameObject(), "b", "ui/button", "Go");
    PlaceAt(button, {540, 960}, {300, 120});
    host.Frame();
  }
  Color Tint() const { return button->targetGraphic->stateTint; }
};

TEST_F(ButtonTintFixture, StartsNormalAndFollowsEachChangeAtOnce) {
  ASSERT_EQ(Tint(), button->normalColor);
  struct Case {
    const char* what;
    std::function<void(ButtonTintFixture&)> change;
    bool locked;
  };
  // The rows build on each other. The outer group stays locked from the third row until it is
  // opened: ignoring parent groups or switching the group off hides that lock, and undoing either
  // brings it back. The last three rows lock the inner group, then take the button out from under
  // it and put it back.
  const Case cases[] = {
      {"own flag off", [](auto& f) { f.button->interactable = false; }, true},
      {"own flag on", [](auto& f) { f.button->interactable = true; }, false},
      {"outer group locked", [](auto& f) { f.outerGroup->interactable = false; }, true},
      {"inner group ignores the outer one", [](auto& f) { f.innerGroup->ignoreParentGroups = true; }, false},
      {"ignoring no more", [](auto& f) { f.innerGroup->ignoreParentGroups = false; }, true},
      {"outer group switched off", [](auto& f) { f.outerGroup->SetEnabled(false); }, false},
      {"outer group switched on", [](auto& f) { f.outerGroup->SetEnabled(true); }, true},
      {"outer group opened", [](auto& f) { f.outerGroup->interactable = true; }, false},
      {"inner group locked", [](auto& f) { f.innerGroup->interactable = false; }, true},
      {"button moved out from under it", [](auto& f) { f.button->gameObject().SetParent(&f.Root()); }, false},
      {"button moved back under it", [](auto& f) { f.button->gameObject().SetParent(&f.inner->gameObject()); }, true},
  };
  for (const Case& c : cases) {
    c.change(*this);
    EXPECT_EQ(button->IsInteractable(), !c.locked) << c.what;
    // Read with no frame in between, so an update made once a frame would fail here.
    EXPECT_EQ(Tint(), c.locked ? button->disabledColor : button->normalColor) << c.what;
  }
}

TEST_F(ButtonTintFixture, AGroupPutAboveTheButtonInPlayLocksItAtOnce) {
  RectTransform* wrapper = UIFactory::CreateRect(Root(), "wrapper");
  host.Frame();
  // The group is added two levels above the button's parent, so the change has to reach down
  // through the whole branch and not just to direct children.
  outer->gameObject().SetParent(&wrapper->gameObject());
  auto* g = wrapper->gameObject().AddComponent<CanvasGroup>();
  g->interactable = false;
  EXPECT_EQ(Tint(), button->disabledColor);
  g->interactable = true;
  EXPECT_EQ(Tint(), button->normalColor);
}

TEST_F(ButtonTintFixture, ChangesWhileInactiveShowWhenTheButtonComesBack) {
  inner->gameObject().SetActive(false);
  innerGroup->interactable = false;
  // The button's own flag is already true, so only the group locked meanwhile can explain the
  // disabled look after reactivation.
  button->interactable = true;
  inner->gameObject().SetActive(true);
  EXPECT_EQ(Tint(), button->disabledColor);
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(ButtonTintFixture, WritingTheSameValueLeavesAPressedLookAlone) {
  const Vec2 centre = Screen({540, 960});
  Down(centre);
  ASSERT_EQ(Tint(), button->pressedColor);
  // Working out the tint again here would give the normal colour and wipe out the pressed look
  // while the pointer is still down.
  button->interactable = true;      // unchanged
  innerGroup->interactable = true;  // unchanged
  EXPECT_EQ(Tint(), button->pressedColor);
  innerGroup->interactable = false;  // locked while held
  EXPECT_EQ(Tint(), button->disabledColor);
  int clicks = 0;
  // Added while the button is held and already locked. A click is decided on release, so the
  // handler is in time to catch one.
  button->OnClick.Add(DelegateKey::Tagged(this, 1), [&] { ++clicks; });
  Up(centre);
  EXPECT_EQ(clicks, 0) << "locked at release: no click";
}

// Many buttons cost nothing per frame once their looks are set: none of them is in the scene's
// per-frame walk, and frames with no change leave every tint as it was.
TEST_F(ButtonTintFixture, ButtonsHaveNoPerFrameWork) {
  for (int i = 0; i < 50; ++i) UIFactory::CreateButton(inner->gameObject(), "more", "ui/button", "x");
  host.Frame();
  // Taken with 50 buttons present and compared with 50 more, so whatever else the scene has in its
  // walk does not matter.
  const size_t before = scene->LateUpdaterCount();
  for (int i = 0; i < 50; ++i) UIFactory::CreateButton(inner->gameObject(), "more", "ui/button", "x");
  host.Frames(3);
  EXPECT_EQ(scene->LateUpdaterCount(), before);
}

}  // namespace
}  // namespace verdant
