#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "ui/AccessibilityUI.h"
#include "ui/Guide.h"
#include "ui/KeyboardFocus.h"
#include "ui/SettingsSceneFixture.h"

namespace verdant {
namespace {

// Keyboard play: Tab walks a ring over every button a mouse could press on the screen as it
// stands, Shift+Tab walks back, Enter presses, the arrows scroll the list.
struct KeyboardFocusScene : SettingsSceneFixture {
  KeyboardFocus* focus = nullptr;

  void Go(bool levelled = false) {
    if (levelled) options.level = 8;
    Start();
    focus = KeyboardFocus::Find();
    ASSERT_NE(focus, nullptr);
  }
  void Key(NavKey k) {
    host.input().QueueNavKey(k);
    host.Frame();
  }
  // Every button under the roots whose middle a mouse press would land on, found the way a
  // pointer finds them: the topmost graphic there, and the nearest button above it.
  std::set<const Button*> MouseReachable() {
    host.Render();
    std::set<const Button*> out;
    std::vector<SceneObject*> todo(scene->Roots().begin(), scene->Roots().end());
    while (!todo.empty()) {
      SceneObject* o = todo.back();
      todo.pop_back();
      if (!o->ActiveSelf()) continue;
      for (Transform* t : o->transform().Children()) todo.push_back(t->Owner());
      const Button* b = o->GetComponent<Button>();
      if (!b || !b->IsInteractable()) continue;
      Graphic* top = EventSystem::For(*scene)->Raycast(PointOf(*o));
      const Button* hit = nullptr;
      for (SceneObject* p = top ? &top->gameObject() : nullptr; p && !hit; p = p->Parent())
        hit = p->GetComponent<Button>();
      if (hit == b) out.insert(b);
    }
    return out;
  }
  // Tabs once round the whole ring: the buttons met, in order, until the first comes back.
  std::vector<const Button*> TabRound(size_t limit) {
    std::vector<const Button*> met;
    Key(NavKey::Next);
    const Button* first = focus->Focused();
    if (!first) return met;
    met.push_back(first);
    for (size_t i = 0; i < limit; ++i) {
      Key(NavKey::Next);
      if (focus->Focused() == first) return met;
      met.push_back(focus->Focused());
    }
    ADD_FAILURE() << "Tab never came back to where it started";
    return met;
  }
};

TEST_F(KeyboardFocusScene, TabReachesEveryButtonOfEachPanelAndDialog) {
  Go(true);
  struct Screen {
    const char* name;
    std::function<void()> open;
  };
  const Screen screens[] = {
      {"garden", [] {}},
      {"shop", [&] { OpenPage(ScenePage::Shop); }},
      {"boosters", [&] { ASSERT_TRUE(Press(leftTabs[1])); }},
      {"items", [&] { ASSERT_TRUE(Press(leftTabs[2])); }},
      {"wheel",
       [&] {
         ASSERT_TRUE(Press(leftBackButton));
         host.RunFor(0.6);
         OpenPage(ScenePage::Wheel);
       }},
      {"inventory", [&] { ASSERT_TRUE(Press(rightTabs[1])); }},
      {"settings", [&] { ASSERT_TRUE(Press(rightTabs[2])); }},
      {"policy", [&] { ASSERT_TRUE(Press(PageButton("Policy"))); }},
      {"more settings",
       [&] {
         policy->HidePolicy();
         ASSERT_TRUE(Press(PageButton("More")));
       }},
      {"accessibility", [&] { ASSERT_TRUE(Press(PageButton("Accessibility"))); }},
      {"dialog",
       [&] {
         AccessibilityUI::Find()->Hide();
         settings->OnClickCloseMore();
         ASSERT_TRUE(Press(PageButton("NewGame")));
         ASSERT_TRUE(dialog->IsOpen());
       }},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    s.open();
    if (HasFatalFailure()) return;
    host.RunFor(0.6);
    const std::set<const Button*> reachable = MouseReachable();
    ASSERT_FALSE(reachable.empty());
    const std::vector<const Button*> ring = TabRound(reachable.size() + 5);
    const std::set<const Button*> met(ring.begin(), ring.end());
    EXPECT_EQ(met.size(), ring.size()) << "a button came round twice before the ring closed";
    for (const Button* b : reachable) EXPECT_TRUE(met.count(b)) << b->gameObject().Name() << " is never focused";
    for (const Button* b : met) EXPECT_TRUE(reachable.count(b)) << b->gameObject().Name() << " is not pressable";
    // The ring stands on the focused button.
    SceneObject* ringObject = FindUnder(&const_cast<Button*>(focus->Focused())->gameObject(), "FocusRing");
    ASSERT_NE(ringObject, nullptr);
    EXPECT_TRUE(ringObject->ActiveInHierarchy());
    // Shift+Tab walks the same ring backwards.
    const Button* here = focus->Focused();
    Key(NavKey::Next);
    Key(NavKey::Previous);
    EXPECT_EQ(focus->Focused(), here);
  }
}

TEST_F(KeyboardFocusScene, EnterPressesTheFocusedButtonAndArrowsScrollTheList) {
  prefs().SetInt(Guide::PREF_KEY, 1);  // no guide ring over the shop button
  Go();
  // Tab to the footer's shop button and press it.
  for (int i = 0; i < 40 && focus->Focused() != footerLeftButton; ++i) Key(NavKey::Next);
  ASSERT_EQ(focus->Focused(), footerLeftButton);
  Key(NavKey::Press);
  host.RunFor(0.6);
  EXPECT_TRUE(left->IsOpen());

  ScrollView* list = nullptr;
  for (SceneObject* o = &Row(0)->gameObject(); o && !list; o = o->Parent()) list = o->GetComponent<ScrollView>();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->MaxScroll(), 0.0f);
  EXPECT_EQ(list->ScrollPosition(), 0.0f);
  Key(NavKey::Down);
  Key(NavKey::Down);
  host.Frame();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 2 * KeyboardFocus::SCROLL_STEP);
  Key(NavKey::Up);
  host.Frame();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), KeyboardFocus::SCROLL_STEP);

  // A press with the mouse hides the ring; Enter then only brings it back.
  ASSERT_TRUE(focus->RingShown());
  ASSERT_TRUE(Press(leftTabs[1]));
  EXPECT_FALSE(focus->RingShown());
  const int tab = left->parts.tabIndex;
  Key(NavKey::Press);
  EXPECT_TRUE(focus->RingShown());
  EXPECT_EQ(left->parts.tabIndex, tab) << "nothing was pressed unseen";
}

}  // namespace
}  // namespace verdant
