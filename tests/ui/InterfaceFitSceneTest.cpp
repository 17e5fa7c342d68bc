/*
 * Measures the laid-out interface in screen pixels, once for each window in kWindows. SetUp fixes
 * the window and text size, and each test then calls Launch itself, so the scene starts under
 * those settings. From there the tests press real buttons, let frames run and compare rectangles:
 * side panels against the window's edges and the controls above them, settings buttons against
 * their page and each other, dialogs against their own text. RectOf renders before it reads, so a
 * rectangle reflects the current layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boosters/ScarecrowBooster.h"
#include "persistence/GameData.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardManagerUI.h"
#include "rewards/RewardSet.h"
#include "rewards/RewardSlot.h"
#include "support/SceneFixture.h"
#include "support/ScreenRects.h"
#include "support/WindowCase.h"
#include "ui/Accessibility.h"

namespace verdant {
namespace {

// Portrait phones of three shapes, a tablet, and two desktop windows; the smallest phone also
// with the largest text.
const WindowCase kWindows[] = {{"360x640", {360, 640}},
                               {"540x960", {540, 960}},
                               {"412x915", {412, 915}},
                               {"768x1024", {768, 1024}},
                               {"1280x800", {1280, 800}},
                               {"1920x1080", {1920, 1080}},
                               {"360x640text150", {360, 640}, 150}};

// Seconds since the Unix epoch. The header text below is the same moment plus 3600 seconds, which
// gives the save exactly one hour of absence.
constexpr double kSaved = 1700000000.0;  // Tue, 14 Nov 2023 22:13:20 GMT
constexpr const char* kHourLater = "Tue, 14 Nov 2023 23:13:20 GMT";
constexpr const char* kTimeUrl = "http://time-a.test/";

// How the garden screen's interface fits windows of every shape: closed side panels wait
// beyond the window's edges, open ones leave the buttons under the top bar clear, and dialogs
// are as tall as what they say.
struct InterfaceFitSceneTest : SceneFixture, ::testing::WithParamInterface<WindowCase> {
  // Static because the constructor passes the result to the base class, before this object's own
  // part exists. The scene must not start in SetUp, as window, text size and, in the dialog test,
  // save file and clock have to be in place first.
  static SceneOptions Options() {
    SceneOptions o;
    o.startInSetUp = false;
    return o;
  }
  InterfaceFitSceneTest() : SceneFixture(Options()) {}

  void SetUp() override {
    SceneFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    host.Resize(GetParam().window);
    host.prefs().SetInt(Accessibility::TEXT_SIZE, GetParam().textSize);
  }
  float WindowWidth() const { return GetParam().window.x; }
  float WindowHeight() const { return GetParam().window.y; }
  Rect RectOf(const SceneObject& o) {
    host.Render();
    return o.GetComponent<RectTransform>()->ScreenRect();
  }
  // A caught golden butterfly's reward in the first reward slot.
  RewardSlot* StoreReward() {
    // A clone is stored, so setting the amount leaves the shared template as it was.
    GameRewardPtr r = RewardSet::Instance()->Template(0)->GetClone();
    r->amount = 100;
    RewardManager::Instance()->AddReward(r);
    host.RunFor(0.1);
    RewardSlot* slot = RewardManagerUI::Instance()->rewardSlots.at(0);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(Shown(slot->cg));
    return slot;
  }

  struct PanelCase {
    const char* name;
    bool fromLeft;
    Button* footerButton;
    Button* back;
    SceneObject* root;
  };
  // Call after Launch, as the entries hold pointers into the running scene. The root is the parent
  // of the panel component's object; it is what slides and what carries the canvas group.
  std::vector<PanelCase> Panels() {
    return {{"left panel", true, footerLeftButton, leftBackButton, left->gameObject().Parent()},
            {"right panel", false, footerRightButton, rightBackButton, right->gameObject().Parent()}};
  }
  // Whether the panel lies wholly beyond its window edge.
  ::testing::AssertionResult Outside(const PanelCase& p, const Rect& r) {
    // Touching the edge counts as outside: a left panel 300 wide at x = -300 ends at 0 and passes,
    // while at x = -299 one pixel shows and it fails.
    const bool out = p.fromLeft ? r.x + r.w <= 0.0f : r.x >= WindowWidth();
    if (out) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the panel " << Describe(r) << " reaches into the window, 0 .. "
                                         << WindowWidth() << " wide";
  }
};

TEST_P(InterfaceFitSceneTest, AClosedPanelWaitsBeyondItsEdgeAndSlidesInFromThere) {
  Launch();
  const Vec2 middle{WindowWidth() * 0.5f, WindowHeight() * 0.5f};
  for (const PanelCase& p : Panels()) {
    SCOPED_TRACE(p.name);
    CanvasGroup* group = p.root->GetComponent<CanvasGroup>();
    EXPECT_TRUE(Outside(p, RectOf(*p.root))) << "closed at the start";
    EXPECT_TRUE(Hidden(group));
    // Being out of sight is not enough; a closed panel must not take taps meant for the garden in
    // the middle of the window either.
    EXPECT_FALSE(OnTop(*p.root, middle));

    ASSERT_TRUE(Press(p.footerButton));
    // Frame by frame: the panel enters from its own edge, moves one way only and comes to rest
    // in the middle of the window.
    std::vector<Rect> slide{RectOf(*p.root)};
    // The first rectangle was taken right after the press, before any further frame, so the list
    // begins at the start of the slide.
    for (int frame = 0; frame < 30; ++frame) {
      host.Frame();
      slide.push_back(RectOf(*p.root));
    }
    const float panelWidth = slide.front().w;
    // How far the panel already reaches in from its own edge. A left panel 300 wide at x = -280
    // reaches in 20 pixels, within the 30 that a tenth of its width allows.
    const float inside = p.fromLeft ? slide.front().x + panelWidth : WindowWidth() - slide.front().x;
    EXPECT_LE(inside, panelWidth * 0.1f) << "the slide starts at " << Describe(slide.front());
    // Steps of zero are allowed, since the panel stands still once it has arrived.
    for (size_t i = 1; i < slide.size(); ++i) {
      const float step = slide[i].x - slide[i - 1].x;
      EXPECT_TRUE(p.fromLeft ? step >= 0.0f : step <= 0.0f) << "frame " << i << " moves back by " << step;
    }
    const Rect open = slide.back();
    EXPECT_NEAR(open.x + open.w * 0.5f, middle.x, 1.0f) << "open at " << Describe(open);
    EXPECT_TRUE(Shown(group));
    EXPECT_TRUE(OnTop(*p.root, {open.x + open.w * 0.5f, open.y + open.h * 0.5f}));

    ASSERT_TRUE(Press(p.back));
    host.RunFor(0.6);
    EXPECT_TRUE(Outside(p, RectOf(*p.root))) << "closed again";
    EXPECT_TRUE(Hidden(group));
    EXPECT_FALSE(OnTop(*p.root, middle));
  }
}

TEST_P(InterfaceFitSceneTest, AnOpenPanelLeavesTheModifyButtonAndTheRewardSlotsWholeAndPressable) {
  Launch();
  RewardSlot* slot = StoreReward();
  ASSERT_NE(slot, nullptr);
  for (const PanelCase& p : Panels()) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(Press(p.footerButton));
    host.RunFor(0.6);
    const Rect panel = RectOf(*p.root);
    struct Control {
      const char* name;
      const SceneObject* object;
    };
    // The slot holds a reward, because an empty one would not be shown and could not be tested for
    // presses.
    for (const Control c :
         {Control{"modify button", &modifyButton->gameObject()}, Control{"first reward slot", &slot->gameObject()}}) {
      SCOPED_TRACE(c.name);
      const Rect r = RectOf(*c.object);
      EXPECT_FALSE(Overlap(r, panel)) << Describe(r) << " lies under the open panel " << Describe(panel);
      // Every part of the round button the player sees takes the press.
      for (const Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.1f}, Vec2{0.9f, 0.5f}, Vec2{0.1f, 0.5f}, Vec2{0.5f, 0.9f},
                            Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.25f}}) {
        // The points are fractions of the control's rectangle. They stay off its corners, which a
        // round button does not fill.
        EXPECT_TRUE(OnTop(*c.object, PointOf(*c.object, at))) << "at (" << at.x << ", " << at.y << ")";
      }
    }
    ASSERT_TRUE(Press(p.back));
    host.RunFor(0.6);
  }
}

TEST_P(InterfaceFitSceneTest, TheSettingsPageHoldsEveryButtonWholeApartAndPressable) {
  Launch();
  OpenSettings();
  host.RunFor(0.6);
  const Rect page = RectOf(*SettingsPage());
  std::vector<const Button*> buttons;
  std::vector<const SceneObject*> todo{SettingsPage()};
  // Walks the whole page with an explicit stack. Children are visited even under an object without
  // a button, so nested buttons are found; inactive ones are left out, as they neither show nor
  // take presses.
  while (!todo.empty()) {
    const SceneObject* o = todo.back();
    todo.pop_back();
    if (const Button* b = o->GetComponent<Button>(); b && o->ActiveInHierarchy()) buttons.push_back(b);
    for (const Transform* t : o->transform().Children()) todo.push_back(t->Owner());
  }
  // The loops below would pass on an empty list, so this makes sure that the page has been filled.
  ASSERT_NE(PageButton("NewGame"), nullptr);
  constexpr float kSlack = 0.5f;  // pixels of rounding
  for (size_t i = 0; i < buttons.size(); ++i) {
    const SceneObject& o = buttons[i]->gameObject();
    SCOPED_TRACE(o.Name());
    const Rect r = RectOf(o);
    EXPECT_TRUE(r.x >= page.x - kSlack && r.y >= page.y - kSlack && r.x + r.w <= page.x + page.w + kSlack &&
                r.y + r.h <= page.y + page.h + kSlack)
        << Describe(r) << " reaches out of the page " << Describe(page);
    EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= WindowWidth() + kSlack &&
                r.y + r.h <= WindowHeight() + kSlack)
        << Describe(r) << " reaches out of the window";
    EXPECT_TRUE(OnTop(o, PointOf(o, {0.5f, 0.5f}))) << "something covers its middle";
    // Starting at i + 1 compares each pair once and never a button with itself.
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const Rect other = RectOf(buttons[j]->gameObject());
      EXPECT_FALSE(Overlap(r, other)) << Describe(r) << " overlaps " << buttons[j]->gameObject().Name() << " "
                                      << Describe(other);
    }
  }
}

TEST_P(InterfaceFitSceneTest, EachDialogIsAsTallAsItsTitleBodyAndButtons) {
  // A saved game last played an hour before this launch's network time: the idle reward is the
  // first dialog.
  GameData save = samples::NewGame();
  save.loginData = LoginData{kSaved};
  // Save and network answer must be in place before Launch, because the idle reward is worked out
  // from them as the game starts.
  ASSERT_TRUE(host.storage().Write(SaveSystem::kFileName, SaveFormat::Write(save)));
  http.SetClock(&host.clock());
  http.Serve(kTimeUrl, FakeHttpClient::Answer(200, kHourLater), 3);
  host.engine().http = &http;
  content.time.urls = {kTimeUrl};
  Launch();
  ScarecrowBooster::Instance()->SetTotalAmount(3);
  host.Frames(10);
  RewardSlot* slot = StoreReward();
  ASSERT_NE(slot, nullptr);

  SceneObject* panelObject = scene->Find("Dialog")->FindChild("Panel");
  SceneObject* titleObject = FindUnder(panelObject, "Title");
  const Canvas* canvas = scene->Find("DialogCanvas")->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Screen pixels per reference pixel. Text heights come in reference pixels and rectangles in
  // screen pixels, so one has to be converted before they are compared.
  const float scale = canvas->ScaleFactor();
  struct DialogCase {
    const char* title;
    std::function<void()> open;
  };
  // The order matters: the idle reward is already open after Launch, so its step does nothing and
  // it must come first. Each round closes its dialog with OK before the next one is opened.
  const std::vector<DialogCase> cases{
      {"Idle Reward", [] {}},
      {"Bonus", [&] { ASSERT_TRUE(Press(FindUnder(scene->Find("HUD")->FindChild("TopBar"), "Bonus"))); }},
      {"Golden Butterfly", [&] { ASSERT_TRUE(Press(slot)); }},
      {"Level Up Reward",
       [&] {
         FillExp();
         ASSERT_TRUE(Press(levelUpButton));
       }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.title);
    c.open();
    // An ASSERT inside one of the lambdas ends only that lambda, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;
    host.RunFor(0.1);
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_EQ(Text(dialog->title), c.title);
    const Rect panel = RectOf(*panelObject);
    const Rect title = RectOf(*titleObject);
    const Rect body = RectOf(dialog->content->gameObject());
    const Rect ok = RectOf(dialogOK->gameObject());
    const float lines = dialog->content->PreferredHeight() * scale;  // the body's text, screen pixels
    ASSERT_GT(lines, 0.0f);
    EXPECT_GE(body.h + 0.5f, lines) << "the body's text overflows its box";
    // Screen y grows downward: the body's top is held against the title's lower edge, and its
    // bottom against the top of the OK button. Half a pixel is left for rounding.
    EXPECT_GE(body.y, title.y + title.h - 0.5f) << "the body reaches into the title";
    EXPECT_LE(body.y + body.h, ok.y + 0.5f) << "the body reaches into the buttons";
    // What is left is the margins around title, text and buttons; a panel of mostly empty
    // space leaves far more.
    const float margins = (panel.h - title.h - lines - ok.h) / scale;
    // Dividing by the scale lets one limit serve all windows. At scale 0.5, a panel of 500 pixels
    // with a title of 40, text of 240 and a button of 80 leaves 140, which is 280 reference pixels
    // and passes.
    EXPECT_LE(margins, 320.0f) << "reference pixels of empty panel";
    EXPECT_GE(panel.y, 0.0f);
    EXPECT_LE(panel.y + panel.h, WindowHeight());
    ASSERT_TRUE(Press(dialogOK));
    EXPECT_FALSE(dialog->IsOpen());
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, InterfaceFitSceneTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& p) {
                           // The case name becomes part of the test's name, where GoogleTest
                           // accepts only letters, digits and underscores and wants no duplicates.
                           // That is why the two 360 by 640 windows are named differently.
                           std::string n = p.param.name;
                           return n;
                         });

}  // namespace
}  // namespace verdant
