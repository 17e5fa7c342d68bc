/*
 * Checks how volumes and the background loop travel between stored preferences, settings controls,
 * recorded audio and the file on disk, and how the settings page's store link and policy panel
 * behave. Each test writes any preferences it needs, then calls Start(), because the scene picks
 * up stored values as it starts. Presses and queued input go through the headless host, and the
 * results are read from the settings object, the audio recording and a second reading of the
 * preferences file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MConstant.h"
#include "engine/PrefsFile.h"
#include "engine/ui/Image.h"
#include "ui/MyColor.h"
#include "ui/SettingsSceneFixture.h"

namespace verdant {
namespace {

using SettingsScene = SettingsSceneFixture;

// What a later start of the game would read: the preferences file on disk, not the live store.
PrefsFile OnDisk(HeadlessHost& host) {
  // A separate PrefsFile over the host's storage holds only what was written out, so a value
  // changed in the live store but not yet saved shows up here as missing.
  PrefsFile p(&host.storage());
  p.Load();
  return p;
}

TEST_F(SettingsScene, FirstStartWritesTheThreePreferencesAndPlaysPianoAtFullVolume) {
  // The scene has not started yet, so an absent key here proves that the values found later were
  // written by Start().
  ASSERT_FALSE(prefs().HasKey(MConstant::SFX_VOLUME));
  Start();
  const PrefsFile disk = OnDisk(host);
  // The fallback of -1 lies outside the valid range, so a missing key fails the check instead of
  // passing for a stored volume.
  EXPECT_EQ(disk.GetFloat(MConstant::SFX_VOLUME, -1.0f), 1.0f);
  EXPECT_EQ(disk.GetFloat(MConstant::BACKGROUND_SOUND_VOLUME, -1.0f), 1.0f);
  ASSERT_TRUE(disk.HasKey(MConstant::BACKGROUND_SOUND_ID));
  EXPECT_EQ(disk.GetInt(MConstant::BACKGROUND_SOUND_ID, -1), 0);
  EXPECT_EQ(host.audio().loopStarts, 1);
  EXPECT_EQ(host.audio().loop, audio->backgroundAudioClips[0]);
  EXPECT_EQ(host.audio().loopVolume, 1.0f);
  audio->PlayAudio(AudioName::TapPlant);
  ASSERT_FALSE(host.audio().effects.empty());
  EXPECT_EQ(host.audio().effects.back().volume, 1.0f);
  EXPECT_EQ(settings->sfxVolumeSlider->Value(), 1.0f);
  EXPECT_EQ(settings->backgroundSoundVolumeSlider->Value(), 1.0f);
}

TEST_F(SettingsScene, SavedSettingsStartExactlyOneLoopAtTheSavedVolume) {
  // All three values differ from the first-start ones (1, 1 and loop 0), so a setting that was
  // ignored cannot pass unnoticed.
  prefs().SetFloat(MConstant::SFX_VOLUME, 0.2f);
  prefs().SetFloat(MConstant::BACKGROUND_SOUND_VOLUME, 0.0f);
  prefs().SetInt(MConstant::BACKGROUND_SOUND_ID, static_cast<int32_t>(BackgroundSound::Rain));
  Start();
  // Thirty frames leave time for a late second start of the loop to show in the counter. A saved
  // volume of 0 still starts the loop, only silently.
  host.Frames(30);
  EXPECT_EQ(host.audio().loopStarts, 1);
  EXPECT_EQ(host.audio().loop, audio->backgroundAudioClips[3]);
  EXPECT_EQ(host.audio().loopVolume, 0.0f);
  audio->PlayAudio(AudioName::ClickAnyButton);
  ASSERT_EQ(host.audio().effects.size(), 1u);
  EXPECT_EQ(host.audio().effects[0].volume, 0.2f);
  EXPECT_EQ(settings->sfxVolumeSlider->Value(), 0.2f);
  EXPECT_EQ(settings->backgroundSoundVolumeSlider->Value(), 0.0f);
  // The Rain toggle is the selected one.
  for (size_t i = 0; i < settings->backgroundSoundToggle.size(); ++i) {
    EXPECT_EQ(settings->backgroundSoundToggle[i]->color, i == 3 ? MyColor::BLUE : MyColor::LIGHT_BLUE) << i;
  }
}

TEST_F(SettingsScene, StoredValuesOutsideTheirRangeAreClamped) {
  struct Case {
    const char* name;
    void (*store)(Prefs&);
    float sfx;
    float background;
    int32_t loop;
  };
  // Loop ids are held to 0 through 3 and volumes to 0 through 1: id 4 becomes 3, and a volume of
  // -3 becomes 0. A setting that a case does not store is expected at its default, volume 1 or
  // loop 0.
  const std::vector<Case> cases{
      {"loop below range", [](Prefs& p) { p.SetInt(MConstant::BACKGROUND_SOUND_ID, -1); }, 1.0f, 1.0f, 0},
      {"loop just above range", [](Prefs& p) { p.SetInt(MConstant::BACKGROUND_SOUND_ID, 4); }, 1.0f, 1.0f, 3},
      {"loop far above range", [](Prefs& p) { p.SetInt(MConstant::BACKGROUND_SOUND_ID, 2147483647); }, 1.0f, 1.0f, 3},
      {"volumes above 1",
       [](Prefs& p) {
         p.SetFloat(MConstant::SFX_VOLUME, 1.5f);
         p.SetFloat(MConstant::BACKGROUND_SOUND_VOLUME, 40.0f);
       },
       1.0f, 1.0f, 0},
      {"volumes below 0",
       [](Prefs& p) {
         p.SetFloat(MConstant::SFX_VOLUME, -0.5f);
         p.SetFloat(MConstant::BACKGROUND_SOUND_VOLUME, -3.0f);
       },
       0.0f, 0.0f, 0},
      {"values of another kind read as the defaults",
       [](Prefs& p) {
         // The number 0 is a legal volume but is stored here as an integer. The expected 1 shows
         // it is not converted, just as the text "2" does not select loop 2.
         p.SetInt(MConstant::SFX_VOLUME, 0);
         p.SetString(MConstant::BACKGROUND_SOUND_VOLUME, "loud");
         p.SetString(MConstant::BACKGROUND_SOUND_ID, "2");
       },
       1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start() writes preferences itself, so without this wipe a case would inherit the values of
    // the one before it. The wipe must come before c.store.
    prefs().DeleteAll();
    host.audio() = RecordingAudio{};
    c.store(prefs());
    Start();
    EXPECT_EQ(settings->SfxVolume(), c.sfx);
    EXPECT_EQ(settings->BackgroundSoundVolume(), c.background);
    EXPECT_EQ(settings->BackgroundSoundID(), c.loop);
    EXPECT_EQ(host.audio().loop, audio->backgroundAudioClips[static_cast<size_t>(c.loop)]);
    EXPECT_EQ(host.audio().loopVolume, c.background);
    // Clamping also reaches the file: after 2147483647 was stored, the disk holds 3.
    EXPECT_EQ(OnDisk(host).GetInt(MConstant::BACKGROUND_SOUND_ID, -1), c.loop) << "the loop is stored in range";
  }
}

TEST_F(SettingsScene, LoopTogglesSelectStoreAndRestartEvenTheCurrentLoop) {
  Start();
  OpenSettings();
  // Stream and Piano appear twice in a row, to cover pressing the loop that is already playing.
  const std::vector<std::pair<const char*, int32_t>> presses{{"Stream", 2}, {"Stream", 2}, {"Birds", 1},
                                                             {"Rain", 3},   {"Piano", 0},  {"Piano", 0}};
  // Counting begins after Start(), which has already started a loop of its own.
  int starts = host.audio().loopStarts;
  for (const auto& [name, id] : presses) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Press(PageButton(name)));
    ++starts;
    EXPECT_EQ(host.audio().loopStarts, starts) << "every press starts the loop again";
    EXPECT_EQ(host.audio().loop, audio->backgroundAudioClips[static_cast<size_t>(id)]);
    EXPECT_EQ(settings->BackgroundSoundID(), id);
    EXPECT_EQ(OnDisk(host).GetInt(MConstant::BACKGROUND_SOUND_ID, -1), id);
    for (size_t i = 0; i < settings->backgroundSoundToggle.size(); ++i) {
      EXPECT_EQ(settings->backgroundSoundToggle[i]->color,
                static_cast<int32_t>(i) == id ? MyColor::BLUE : MyColor::LIGHT_BLUE);
    }
  }
}

TEST_F(SettingsScene, SlidersSetTheVolumesAndReachTheDiskAtOnce) {
  Start();
  OpenSettings();
  // A press at a quarter of the effect slider's track.
  ASSERT_TRUE(Press(settings->sfxVolumeSlider, {0.25f, 0.5f}));
  EXPECT_NEAR(settings->SfxVolume(), 0.25f, 0.01f);
  // The disk is compared with the value the slider actually produced, not with 0.25, so the
  // inexact press position does not matter here.
  EXPECT_NEAR(OnDisk(host).GetFloat(MConstant::SFX_VOLUME, -1.0f), settings->SfxVolume(), 1e-6f);
  audio->PlayAudio(AudioName::TapPlant);
  EXPECT_EQ(host.audio().effects.back().volume, settings->SfxVolume());
  // Dragging the background slider to its left end mutes the loop without restarting it.
  const int starts = host.audio().loopStarts;
  // Both points are fractions of the slider's own size. An x of -0.2 lies a fifth of its width
  // beyond the left end, so the drag must stop at exactly 0 rather than go negative.
  const Vec2 from = PointOf(settings->backgroundSoundVolumeSlider->gameObject(), {0.6f, 0.5f});
  const Vec2 to = PointOf(settings->backgroundSoundVolumeSlider->gameObject(), {-0.2f, 0.5f});
  // Press, move and release each get their own frame, which lets the volume be checked at 0.6
  // while the pointer is still down.
  host.input().QueuePointerDown(from);
  host.Frame();
  EXPECT_NEAR(host.audio().loopVolume, 0.6f, 0.01f);
  host.input().QueuePointerMove(to);
  host.Frame();
  host.input().QueuePointerUp(to);
  host.Frame();
  EXPECT_EQ(settings->BackgroundSoundVolume(), 0.0f);
  EXPECT_EQ(host.audio().loopVolume, 0.0f);
  EXPECT_EQ(host.audio().loopStarts, starts);
  EXPECT_EQ(OnDisk(host).GetFloat(MConstant::BACKGROUND_SOUND_VOLUME, -1.0f), 0.0f);
  // The next start keeps both.
  host.audio() = RecordingAudio{};
  // The recording was replaced just before, so the loop volume read below does not come from the
  // earlier scene. The preferences are left untouched.
  Restart();
  EXPECT_NEAR(settings->SfxVolume(), 0.25f, 0.01f);
  EXPECT_EQ(host.audio().loopVolume, 0.0f);
}

TEST_F(SettingsScene, RateOpensTheConfiguredStorePageAndMoreGamesIsComingSoon) {
  Start();
  OpenSettings();
  ASSERT_TRUE(Press(PageButton("Rate")));
  ASSERT_EQ(links.opened.size(), 1u);
  EXPECT_EQ(links.opened[0], content.settingsScreen.storePage);
  EXPECT_TRUE(LinkOpener::IsSafeHttpsUrl(links.opened[0]));
  ASSERT_TRUE(Press(PageButton("MoreGames")));
  EXPECT_EQ(Notice(), "Comming soon");
  // Without a configured page (a phone), the link is the store application's.
  settings->storePageAddress.clear();
  // StoreLink() looks at the address when it is called, so clearing it after the start is enough
  // to switch to the market link.
  EXPECT_EQ(settings->StoreLink(), "market://details?id=" + content.settingsScreen.packageIdentifier);
}

TEST_F(SettingsScene, ThePolicyPanelTakesTouchesAndClosesByItsButtonsTheBackdropOrBack) {
  Start();
  OpenSettings();
  CanvasGroup* cg = policy->policyCG;
  ASSERT_TRUE(Hidden(cg));
  SceneObject* panel = FindUnder(&policy->gameObject(), "Panel");
  ASSERT_NE(panel, nullptr);
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  // These closures capture the test's locals, hence std::function rather than a plain function
  // pointer. A failed ASSERT inside one leaves only that closure, and the checks after w.close()
  // still run.
  const std::vector<Way> ways{
      {"close button", [&] { ASSERT_TRUE(Press(FindUnder(panel, "Close"))); }},
      {"corner button", [&] { ASSERT_TRUE(Press(FindUnder(panel, "CloseCorner"))); }},
      {"backdrop",
       [&] {
         // The press is aimed close to the backdrop's edge, because nearer the middle the panel
         // could lie on top and take it.
         ASSERT_TRUE(Press(FindUnder(&policy->gameObject(), "Backdrop"), {0.5f, 0.01f}));
       }},
      {"Back key",
       [&] {
         host.input().QueueBackReleased();
         host.Frame();
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    // Blanking the notice keeps text from an earlier step from being mistaken for a warning raised
    // by this way of closing.
    report->report->SetText("");
    ASSERT_TRUE(Press(PageButton("Policy")));
    EXPECT_TRUE(Shown(cg));
    // The panel covers the settings page and a press on its text leaves it open.
    EXPECT_FALSE(OnTop(PageButton("Rate")->gameObject(), PointOf(PageButton("Rate")->gameObject())));
    ASSERT_TRUE(Press(panel, {0.5f, 0.4f}));
    EXPECT_TRUE(Shown(cg));
    w.close();
    EXPECT_TRUE(Hidden(cg));
    EXPECT_NE(Notice(), "Press Back again to quit") << "Back closed the panel instead of warning";
    EXPECT_FALSE(host.engine().QuitRequested());
    // Being hidden is not enough: the Rate button must be topmost at its own position again, or
    // the page would stay blocked.
    EXPECT_TRUE(OnTop(PageButton("Rate")->gameObject(), PointOf(PageButton("Rate")->gameObject())));
  }
  // With the policy closed, Back closes the settings' side panel, and only then warns.
  host.input().QueueBackReleased();
  host.Frame();
  EXPECT_NE(Notice(), "Press Back again to quit");
  // The side panel is given 0.6 seconds to finish closing before its state is read, so the next
  // Back finds nothing left to close and brings up the warning.
  host.RunFor(0.6);
  EXPECT_FALSE(right->IsOpen());
  host.input().QueueBackReleased();
  host.Frame();
  EXPECT_EQ(Notice(), "Press Back again to quit");
}

}  // namespace
}  // namespace verdant
