/*
 * Drives the debug panel through the scene as a player would: a HUD toggle shows the panel, and
 * presses on its buttons change gold, rubies, the log, sound and game time. Start(true) builds the
 * scene with the panel and Start(false) without it. Find collects the toggle and panel anew in
 * each test, and PanelButton then looks up single buttons by object name. Because a hidden panel
 * refuses presses, the tests open it with the toggle before they use its buttons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ui/SettingsSceneFixture.h"
#include "ui/TestLog.h"

namespace verdant {
namespace {

using DebugPanelScene = SettingsSceneFixture;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

struct DebugParts {
  Button* toggle = nullptr;
  CanvasGroup* panel = nullptr;
  TestLog* test = nullptr;
};

// Leaves a field null when its object or component is absent, so the same lookup serves the test
// that expects no panel at all. Call it after Start, since it searches the running scene.
DebugParts Find(SettingsSceneFixture& f) {
  DebugParts d;
  SceneObject* hud = f.scene->Find("HUD");
  SceneObject* toggle = SettingsSceneFixture::FindUnder(hud, "DebugToggle");
  d.toggle = toggle ? toggle->GetComponent<Button>() : nullptr;
  d.test = f.scene->FindComponent<TestLog>();
  d.panel = d.test ? d.test->gameObject().GetComponent<CanvasGroup>() : nullptr;
  return d;
}

// Needs a non-null d.test, so it can be used only where the panel exists; an unknown name gives
// null.
Button* PanelButton(const DebugParts& d, const char* name) {
  SceneObject* o = SettingsSceneFixture::FindUnder(&d.test->gameObject(), name);
  return o ? o->GetComponent<Button>() : nullptr;
}

TEST_F(DebugPanelScene, APlayersGameCarriesNoDebugToggleOrPanel) {
  Start(false);
  const DebugParts d = Find(*this);
  EXPECT_EQ(d.toggle, nullptr);
  EXPECT_EQ(d.test, nullptr);
  EXPECT_EQ(PlayerUI::Instance()->debugCG, nullptr);
}

TEST_F(DebugPanelScene, TheToggleShowsAndHidesThePanel) {
  Start(true);
  const DebugParts d = Find(*this);
  ASSERT_NE(d.toggle, nullptr);
  ASSERT_NE(d.panel, nullptr);
  EXPECT_TRUE(Hidden(d.panel));
  EXPECT_FALSE(Press(PanelButton(d, "Gold x2"))) << "a hidden panel takes no presses";
  ASSERT_TRUE(Press(d.toggle));
  EXPECT_TRUE(Shown(d.panel));
  ASSERT_TRUE(Press(d.toggle));
  EXPECT_TRUE(Hidden(d.panel));
}

// Gold is set directly on the player before each press, so every case starts from its own amount
// and not from the previous result.
TEST_F(DebugPanelScene, DoublingGoldSaturatesInsteadOfWrapping) {
  Start(true);
  const DebugParts d = Find(*this);
  ASSERT_TRUE(Press(d.toggle));
  struct Case {
    int64_t gold;
    int64_t doubled;
  };
  // The limit lies between two neighbours: 2^62 - 1 doubles to 2^63 - 2, which is kMax - 1 and
  // still fits, while 2^62 would give 2^63, one too many, and stops at kMax. A negative amount
  // doubles as well and is not raised to zero.
  const std::vector<Case> cases{{0, 0},       {5, 10},  {(int64_t{1} << 62) - 1, kMax - 1}, {int64_t{1} << 62, kMax},
                                {kMax, kMax}, {-7, -14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    player->gold = c.gold;
    ASSERT_TRUE(Press(PanelButton(d, "Gold x2")));
    EXPECT_EQ(player->gold, c.doubled);
  }
  // The gold display follows the doubling.
  player->gold = 600;
  ASSERT_TRUE(Press(PanelButton(d, "Gold x2")));
  EXPECT_EQ(PlayerUI::Instance()->gold->Text(), "1.2K");
}

TEST_F(DebugPanelScene, RubiesLogAndSound) {
  Start(true);
  const DebugParts d = Find(*this);
  ASSERT_TRUE(Press(d.toggle));
  // Compared as a difference, so the test does not depend on how many rubies a game starts with.
  const int64_t rubies = player->ruby;
  ASSERT_TRUE(Press(PanelButton(d, "+100 Ruby")));
  EXPECT_EQ(player->ruby, rubies + 100);

  TestLog::log = "first line\nsecond line";
  ASSERT_TRUE(Press(PanelButton(d, "Show log")));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->title->Text(), "Log");
  EXPECT_EQ(dialog->content->Text(), "first line\nsecond line");
  EXPECT_FALSE(dialog->secondButton->ActiveSelf());
  EXPECT_EQ(dialog->cancelButtonCG->alpha, 0.0f);
  dialog->OnClickOKButton();
  ASSERT_TRUE(Press(PanelButton(d, "Clear log")));
  EXPECT_TRUE(TestLog::log.empty());

  host.audio().effects.clear();
  ASSERT_TRUE(Press(PanelButton(d, "Play sound")));
  ASSERT_EQ(host.audio().effects.size(), 1u);
  EXPECT_EQ(host.audio().effects[0].clip, audio->sfxAudioClips[static_cast<size_t>(AudioName::PlantPlant)]);
}

TEST_F(DebugPanelScene, TheTimeButtonFreezesAndAPressMoreReleases) {
  Start(true);
  const DebugParts d = Find(*this);
  ASSERT_TRUE(Press(d.toggle));
  Button* time = PanelButton(d, "Freeze time");
  ASSERT_NE(time, nullptr);
  RichText* caption = time->gameObject().FindChild("Label")->GetComponent<RichText>();
  // A reference, so the later checks read the engine's current time and pause state, not a copy
  // taken here.
  const Time& t = host.engine().GetTime();
  ASSERT_TRUE(Press(time));
  EXPECT_TRUE(t.IsPaused());
  EXPECT_EQ(caption->Text(), "Release time");
  const double frozenAt = t.time;
  host.RunFor(2.0);
  EXPECT_EQ(t.time, frozenAt) << "game time stands still";
  ASSERT_TRUE(Press(time));
  EXPECT_FALSE(t.IsPaused());
  EXPECT_EQ(caption->Text(), "Freeze time");
  EXPECT_EQ(t.time, frozenAt);
  host.RunFor(1.0);
  EXPECT_NEAR(t.time - frozenAt, 1.0, 1e-6) << "normal speed again";
}

// Pauses are held per reason, and time runs only when no reason is left. Both orders are tried: an
// advertisement inside a freeze, then a freeze inside an advertisement.
TEST_F(DebugPanelScene, TheFreezeAndAnAdvertisementsPauseDoNotUndoEachOther) {
  Start(true);
  const DebugParts d = Find(*this);
  ASSERT_TRUE(Press(d.toggle));
  Button* time = PanelButton(d, "Freeze time");
  Time& t = host.engine().GetTime();
  // Freeze, an advertisement plays and closes: still frozen until the button releases it.
  ASSERT_TRUE(Press(time));
  t.Pause(PauseReason::Advertisement);
  t.Resume(PauseReason::Advertisement);
  EXPECT_TRUE(t.IsPaused());
  ASSERT_TRUE(Press(time));
  EXPECT_FALSE(t.IsPaused());
  // An advertisement plays; freezing and releasing meanwhile leaves it paused.
  t.Pause(PauseReason::Advertisement);
  ASSERT_TRUE(Press(time));
  ASSERT_TRUE(Press(time));
  EXPECT_TRUE(t.IsPaused());
  t.Resume(PauseReason::Advertisement);
  EXPECT_FALSE(t.IsPaused());
}

TEST_F(DebugPanelScene, AFreezeHeldWhenTheSceneGoesIsReleased) {
  Start(true);
  const DebugParts d = Find(*this);
  ASSERT_TRUE(Press(d.toggle));
  ASSERT_TRUE(Press(PanelButton(d, "Freeze time")));
  ASSERT_TRUE(host.engine().GetTime().IsPaused());
  // The freeze is still held here, and the engine's time outlives the scene. Without a release on
  // teardown the next game would start frozen, with no debug button to free it.
  Restart(false);
  EXPECT_FALSE(host.engine().GetTime().IsPausedFor(PauseReason::DebugFreeze));
}

}  // namespace
}  // namespace verdant
