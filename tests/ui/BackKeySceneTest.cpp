#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "support/SceneFixture.h"

namespace verdant {
namespace {

// Back (Escape on the desktop) closes the topmost open thing before it ever warns: the dialog,
// a placing in progress, the open side panel; only with nothing open does it warn and quit.
struct BackKeyScene : SceneFixture {
  void BackKey() {
    host.input().QueueBackReleased();
    host.Frame();
  }
  bool Warned() const { return Notice() == "Press Back again to quit"; }
};

TEST_F(BackKeyScene, DialogThenPanelThenTheQuitWarning) {
  OpenSettings();
  int cancelled = 0, confirmed = 0;
  dialog->AssignCancelEvent([&] { ++cancelled; });
  dialog->AssignOKEvent([&] { ++confirmed; });
  dialog->ExposeDialog("Title", "Body", false, true);

  BackKey();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(cancelled, 1) << "Back closes a dialog as its cancel does";
  EXPECT_EQ(confirmed, 0);
  EXPECT_TRUE(right->IsOpen());
  EXPECT_FALSE(Warned());

  BackKey();
  host.RunFor(0.6);
  EXPECT_FALSE(right->IsOpen());
  EXPECT_TRUE(Shown(footer->canvasGroup)) << "the footer comes back as with the panel's own close button";
  EXPECT_FALSE(Warned());

  BackKey();
  EXPECT_TRUE(Warned());
  EXPECT_FALSE(host.engine().QuitRequested());
  BackKey();
  EXPECT_TRUE(host.engine().QuitRequested());
}

// How a dialog answers Back depends on what closes it: a cancel button, a tap beside it, or
// nothing (level-up, idle reward), which keeps it up and swallows the press.
TEST_F(BackKeyScene, ADialogWithoutACancelStaysToBeAnswered) {
  struct Case {
    const char* name;
    bool cancelButton;
    bool backdropCloses;
    bool closes;
  };
  const Case cases[] = {
      {"cancel button", true, true, true},
      {"backdrop only", false, true, true},
      {"neither", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report->report->SetText("");
    int cancelled = 0;
    dialog->AssignCancelEvent([&] { ++cancelled; });
    dialog->ExposeDialog("Title", "Body", false, c.cancelButton);
    if (!c.backdropCloses) dialog->AssignCanCancelEvent(nullptr);
    BackKey();
    EXPECT_EQ(dialog->IsOpen(), !c.closes);
    EXPECT_EQ(cancelled, c.cancelButton ? 1 : 0);
    EXPECT_FALSE(Warned());
    BackKey();
    EXPECT_EQ(Warned(), c.closes) << "with the dialog gone the next press warns";
    if (dialog->IsOpen()) {
      ASSERT_TRUE(Press(dialogOK));
    }
    host.RunFor(3.1);
  }
  EXPECT_FALSE(host.engine().QuitRequested());
}

TEST_F(BackKeyScene, BackEndsAPlacingAndHidesTheNewPlantCard) {
  OpenShop();
  ASSERT_TRUE(Press(Row(0)->buyButton));
  host.RunFor(0.6);
  ASSERT_EQ(garden->Mode(), GardenMode::PLANT);
  BackKey();
  EXPECT_EQ(garden->Mode(), GardenMode::NORMAL);
  EXPECT_TRUE(Hidden(cancelButton->gameObject().GetComponent<CanvasGroup>()));
  EXPECT_TRUE(Shown(footer->canvasGroup));
  EXPECT_FALSE(Warned());

  card->ShowDialog(shop->plants.at(1));
  ASSERT_TRUE(card->IsShown());
  BackKey();
  EXPECT_FALSE(card->IsShown());
  EXPECT_FALSE(Warned());
}

}  // namespace
}  // namespace verdant
