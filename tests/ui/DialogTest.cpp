/*
 * Exercises the shared dialog with simulated pointer input, along with the notice that fades out
 * and the booster prompt markers. A dialog is set up by assigning its actions and look first and
 * then calling ExposeDialog, which shows it with or without the second and Cancel buttons. Closing
 * puts the default look back and drops the assigned actions, so each dialog must be prepared
 * afresh. The tests reuse one DialogManager for several dialogs in a row to show that nothing
 * carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SpineFixture.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "ui/DialogManager.h"
#include "ui/PromptManager.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {

struct DialogTest : SpineFixture {
  DialogManager* d = nullptr;
  void SetUp() override {
    // The base set-up comes first because the scene it starts provides the DialogManager instance
    // fetched next.
    SpineFixture::SetUp();
    d = DialogManager::Instance();
  }
  // Presses a control of the dialog as a player would.
  void Press(SceneObject* o) {
    // ScreenRect is only right after a layout, and the dialog may have changed since the last one.
    host.Render();  // lays the canvases out
    const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // Down and up are queued in separate frames, so the press and the release are each handled as
    // a step of their own.
    host.input().QueuePointerDown(c);
    host.Frame();
    host.input().QueuePointerUp(c);
    host.Frame();
  }
  // A tap on the darkened backdrop, outside the panel.
  void PressBackdrop() {
    host.input().QueuePointerDown({20, 200});
    host.Frame();
    host.input().QueuePointerUp({20, 200});
    host.Frame();
  }
  SceneObject* Child(const char* name) { return d->dialogCG->gameObject().FindChild(name); }
  // Both must hold: a dialog that is visible but lets touches through does not count as open, nor
  // does an invisible one that blocks them.
  bool Open() const { return d->dialogCG->alpha == 1.0f && d->dialogCG->blocksRaycasts; }
};

TEST_F(DialogTest, TheBodyTurnsBackslashNIntoLineBreaksAndRealBreaksPass) {
  d->ExposeDialog("T", "one\\ntwo\nthree", false, false);
  EXPECT_EQ(d->content->Text(), "one\ntwo\nthree");
  EXPECT_EQ(d->content->LineCount(), 3) << "measured when shown, to fit the panel";
  host.Render();
  EXPECT_EQ(d->content->LineCount(), 3);
}

TEST_F(DialogTest, ButtonsRunTheirCallbackOnceAndTheSecondLeavesTheDialogOpen) {
  int ok = 0, second = 0;
  d->AssignOKEvent([&] { ++ok; });
  d->AssignSecondEvent([&] { ++second; });
  d->ExposeDialog("Title", "Body", true, false);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(d->secondButton->ActiveSelf());
  Press(Child("Second"));
  // The dialog is still open and the button still there, but its action was dropped by the first
  // press, so second stays at 1.
  Press(Child("Second"));
  EXPECT_EQ(second, 1) << "used up after one press";
  EXPECT_TRUE(Open());
  Press(Child("OK"));
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(d->secondButton->ActiveSelf());
}

// An action that opens the next dialog (a chain of level-ups, a reward after a question) leaves
// that dialog open, with the default look, and its own OK action runs on the next press.
TEST_F(DialogTest, ADialogOpenedFromAButtonActionStaysOpen) {
  for (const char* button : {"OK", "Cancel"}) {
    SCOPED_TRACE(button);
    int first = 0, next = 0;
    auto openNext = [&] {
      ++first;
      // This runs while the first dialog's button is being handled. If the closing came after the
      // action, it would wipe this new OK action and hide the dialog opened on the next line.
      d->AssignOKEvent([&] { ++next; });
      d->ExposeDialog("Next", "second dialog", false, false);
    };
    if (std::string(button) == "OK") d->AssignOKEvent(openNext);
    else d->AssignCancelEvent(openNext);
    // A changed caption and a visible second button give the first dialog a look that must not
    // leak into the next one.
    d->firstButtonText->SetText("Get");
    d->ExposeDialog("First", "first dialog", true, true);
    Press(Child(button));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Open()) << "the dialog the action opened is still up";
    EXPECT_EQ(d->title->Text(), "Next");
    EXPECT_EQ(d->firstButtonText->Text(), "OK") << "the first dialog's look is gone";
    EXPECT_FALSE(d->secondButton->ActiveSelf());
    // The counters tell the actions apart: this press must raise next to 1 and leave first at 1.
    Press(Child("OK"));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(Open());
  }
}

TEST_F(DialogTest, AnEmptyBackdropActionKeepsTheDialogAndTheDefaultBackdropCloses) {
  // Assigning an empty action differs from assigning none: it replaces the default, which would
  // close the dialog on a backdrop tap.
  d->AssignCanCancelEvent(nullptr);
  d->ExposeDialog("Level Up Reward", "x", true, false);
  PressBackdrop();
  EXPECT_TRUE(Open()) << "only its buttons close it";
  Press(Child("OK"));
  EXPECT_FALSE(Open());
  // No backdrop action is assigned this time, so this also shows that closing the previous dialog
  // restored the default.
  d->ExposeDialog("Bonus", "y", false, false);
  PressBackdrop();
  EXPECT_FALSE(Open()) << "the default backdrop closes";
}

TEST_F(DialogTest, ClosingRestoresTheDefaultLookAndForgetsEveryButtonAction) {
  int stale = 0;
  // The defaults are read before anything is changed, so the test does not depend on their actual
  // values.
  const TextAlign align = d->content->alignment;
  const float size = d->content->fontSize;
  d->AssignOKEvent([&] { ++stale; });
  d->AssignCancelEvent([&] { ++stale; });
  d->firstButtonText->SetText("Get");
  d->content->fontSize = 150.0f;
  d->content->verticalAlignment = VerticalAlign::Top;
  d->secondExButton->interactable = false;
  d->ExposeDialog("Golden Butterfly", "z", true, true);
  // Closing by the backdrop leaves both assigned actions unused, the case in which they could
  // linger into the next dialog.
  PressBackdrop();  // closed without running OK
  ASSERT_FALSE(Open());
  EXPECT_EQ(d->firstButtonText->Text(), "OK");
  EXPECT_EQ(d->content->alignment, align);
  EXPECT_EQ(d->content->fontSize, size);
  EXPECT_EQ(d->content->verticalAlignment, VerticalAlign::Middle);
  EXPECT_TRUE(d->secondExButton->interactable);
  // A later dialog that assigns no OK action must not run the earlier one.
  d->ExposeDialog("Chest", "info", false, false);
  Press(Child("OK"));
  EXPECT_EQ(stale, 0);
  EXPECT_FALSE(Open());
}

TEST_F(DialogTest, CancelIsShownOnlyWhenAskedAndRunsItsActionOnce) {
  int cancelled = 0;
  d->ExposeDialog("Ruby Butterfly", "r", false, false);
  EXPECT_EQ(d->cancelButtonCG->alpha, 0.0f);
  EXPECT_FALSE(d->cancelButtonCG->blocksRaycasts);
  // The first dialog was never closed; showing it again with the last argument true is enough to
  // bring Cancel up.
  d->AssignCancelEvent([&] { ++cancelled; });
  d->ExposeDialog("Ruby Butterfly", "r", false, true);
  EXPECT_EQ(d->cancelButtonCG->alpha, 1.0f);
  Press(Child("Cancel"));
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(Open());
}

TEST_F(DialogTest, ANewNoticeReplacesTheTextAndTheFadeEndsHidden) {
  ReportUI* r = ReportUI::Instance();
  r->ShowReport("Inventory full");
  host.Frames(30);
  EXPECT_GT(r->cg->alpha, 0.9f);
  // The second notice arrives while the first is still up, so its text must change at once and the
  // animation must still be in Show ten frames later.
  r->ShowReport("Maximum 4/4");
  EXPECT_EQ(r->report->Text(), "Maximum 4/4");
  host.Frames(10);
  EXPECT_EQ(r->animator->CurrentStateName(), "Show");
  host.RunFor(2.5);
  EXPECT_EQ(r->cg->alpha, 0.0f) << "the animation's end hands back to DisableReport";
}

TEST_F(DialogTest, PromptMarkersFollowTheReadyBoosterCount) {
  PromptManager* p = PromptManager::Instance();
  struct Step {
    int32_t flag;
    float booster;
    float footer;
  };
  // Shown at start; 3 → 2 keeps them, 1 shows, 0 hides, 0 → 1 shows, 1 → 2 keeps.
  const Step steps[] = {{2, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {2, 1, 1}};
  ASSERT_EQ(p->boosterPromptFlag, 3);
  // The flag carries over from step to step, so the order of the table matters: the first row
  // tests the change from 3 to 2, not a fresh start at 2.
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << (&s - steps) << ": flag " << s.flag);
    p->SetBoosterPromptFlag(s.flag);
    EXPECT_EQ(p->boosterPromptCG->alpha, s.booster) << s.flag;
    EXPECT_EQ(p->rightFooterpromptCG->alpha, s.footer) << s.flag;
  }
  // Two boosters are ready at the end, yet the footer's flag is 1: it does not add up the
  // boosters.
  EXPECT_EQ(p->rightFooterPromptFlag, 1);
}

}  // namespace
}  // namespace verdant
