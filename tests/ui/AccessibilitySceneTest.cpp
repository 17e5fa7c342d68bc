/*
 * Drives the accessibility choices through the real buttons of a headless scene and follows each
 * one from the press to its effect. A press changes the Accessibility model, and the tests then
 * look at the saved preference, the engine's text scale and motion flag, the recorded audio or the
 * marks on the item rows. Start or Restart has to come before anything that touches the scene, and
 * a preference meant to count at launch has to be written before that call. Several checks run
 * with a choice both on and off, so that an effect which is stuck either way fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/MConstant.h"

#include "engine/Prefs.h"
#include "engine/ui/RichText.h"
#include "items/ItemInventoryUI.h"
#include "items/ItemInventorySlotUI.h"
#include "items/ItemStar.h"
#include "items/RarityMark.h"
#include "platform/headless/RecordingAudio.h"
#include "ui/Accessibility.h"
#include "ui/AccessibilityUI.h"
#include "ui/SettingsSceneFixture.h"

namespace verdant {
namespace {

// The getters look their objects up at each call and store nothing, so they stay correct after
// Restart has built a new scene.
struct AccessibilityScene : SettingsSceneFixture {
  Accessibility* Model() const { return Accessibility::Find(); }
  AccessibilityUI* Page() const { return AccessibilityUI::Find(); }
  SceneObject* PageObject() const { return &Page()->gameObject(); }
  Button* RowButton(const char* name) const { return ButtonAt(FindUnder(PageObject(), "Panel"), name); }
  // ActiveSelf asks about the row's own switch alone, so rows on a page that is not showing may be
  // included; a caller that needs visible rows also checks ActiveInHierarchy.
  std::vector<ItemInventorySlotUI*> Rows() const {
    std::vector<ItemInventorySlotUI*> out;
    for (ItemInventorySlotUI* r : scene->FindComponent<ItemInventoryUI>()->itemInventorySlotUIs) {
      if (r && r->gameObject().ActiveSelf()) out.push_back(r);
    }
    return out;
  }
  Button* MuteButton() const { return ButtonAt(scene->Find("HUD")->FindChild("TopBar"), "Mute"); }
  // A failed ASSERT in a helper leaves just the helper; the calling test carries on and fails at
  // its next step.
  void OpenMore() {
    OpenSettings();
    ASSERT_TRUE(Press(PageButton("More")));
    ASSERT_TRUE(settings->IsMoreShown());
  }
  void OpenAccessibility() {
    OpenMore();
    ASSERT_TRUE(Press(PageButton("Accessibility")));
    ASSERT_TRUE(Page()->IsShown());
  }
};

// Every choice starts off, is changed on its page, is kept in the preferences and comes back on
// the next launch; a stored value the game cannot use falls back to the default.
TEST_F(AccessibilityScene, ChoicesStartOffAreKeptAndComeBack) {
  Start();
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(Model()->TextSize(), 100);
  EXPECT_FALSE(Model()->ReducedMotion());
  EXPECT_FALSE(Model()->RarityMarks());
  EXPECT_FALSE(Model()->Muted());
  EXPECT_EQ(host.engine().textScale, 1.0f);
  EXPECT_FALSE(host.engine().reducedMotion);

  OpenAccessibility();
  // The presses run in this order and build on each other: the text size goes from 100 to 125 with
  // the first and to 150 with the second.
  struct Case {
    const char* row;
    const char* key;
    int32_t stored;
    const char* caption;
  };
  const Case cases[] = {
      {"TextSize", Accessibility::TEXT_SIZE, 125, "125 %"},
      {"TextSize", Accessibility::TEXT_SIZE, 150, "150 %"},
      {"ReducedMotion", Accessibility::REDUCED_MOTION, 1, "On"},
      {"RarityMarks", Accessibility::RARITY_MARKS, 1, "On"},
      {"Mute", Accessibility::MUTED, 1, "On"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ASSERT_TRUE(Press(RowButton(c.row))) << c.row;
    // The fallback -1 is no valid choice, so a key that was never written cannot pass for a stored
    // value.
    EXPECT_EQ(prefs().GetInt(c.key, -1), c.stored) << c.key;
    EXPECT_EQ(Text(RowButton(c.row)->gameObject().FindChild("Label")->GetComponent<RichText>()), c.caption);
  }
  EXPECT_EQ(host.engine().textScale, 1.5f);
  EXPECT_TRUE(host.engine().reducedMotion);

  // Everything checked from here on must come from the preferences, as the launch builds the model
  // again.
  Restart();
  EXPECT_EQ(Model()->TextSize(), 150);
  EXPECT_TRUE(Model()->ReducedMotion());
  EXPECT_TRUE(Model()->RarityMarks());
  EXPECT_TRUE(Model()->Muted());
  EXPECT_EQ(host.engine().textScale, 1.5f);

  // One more step wraps the text size round to 100 %.
  OpenAccessibility();
  ASSERT_TRUE(Press(RowButton("TextSize")));
  EXPECT_EQ(Model()->TextSize(), 100);
  EXPECT_EQ(host.engine().textScale, 1.0f);

  // 130 lies between the smallest and largest size but is not one of the steps 100, 125 and 150,
  // so a mere range check would let it through.
  for (int32_t bad : {0, 130, -150, 1000}) {
    prefs().SetInt(Accessibility::TEXT_SIZE, bad);
    Restart();
    EXPECT_EQ(Model()->TextSize(), 100) << "stored " << bad;
  }
}

TEST_F(AccessibilityScene, ThePageClosesByItsButtonTheBackdropOrBack) {
  Start();
  struct Way {
    const char* name;
    // ASSERT_TRUE needs a function returning void, which these lambdas are.
    std::function<void()> close;
  };
  const Way ways[] = {
      {"close button", [&] { ASSERT_TRUE(Press(RowButton("Close"))); }},
      {"backdrop",
       [&] {
         ASSERT_TRUE(Press(FindUnder(PageObject(), "Backdrop"), {0.5f, 0.01f}));
       }},
      {"Back key",
       [&] {
         // The key is only queued here; the frame that follows delivers it, and without that frame
         // the page would still be open.
         host.input().QueueBackReleased();
         host.Frame();
       }},
  };
  // Opened once for all three ways: each later round presses the Accessibility button again, so
  // closing the page must also leave the More page usable.
  OpenMore();
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(Press(PageButton("Accessibility")));
    ASSERT_TRUE(Page()->IsShown());
    // A press on the panel between its rows leaves it open.
    ASSERT_TRUE(Press(FindUnder(PageObject(), "Panel"), {0.5f, 0.2f}));
    EXPECT_TRUE(Page()->IsShown());
    w.close();
    EXPECT_FALSE(Page()->IsShown());
    EXPECT_TRUE(right->IsOpen()) << "the settings stay open beneath";
  }
}

// The top bar's mute silences effects and the loop at once, without touching the saved
// volumes; a second tap brings the loop back at its volume.
TEST_F(AccessibilityScene, TheTopBarMuteSilencesEverythingAndKeepsTheVolumes) {
  // Written before Start, since the loop takes its volume from the preferences at launch.
  prefs().SetFloat(MConstant::BACKGROUND_SOUND_VOLUME, 0.6f);
  Start();
  RecordingAudio& out = host.audio();
  ASSERT_FLOAT_EQ(out.loopVolume, 0.6f);
  CanvasGroup* slash = MuteButton()->gameObject().FindChild("Slash")->GetComponent<CanvasGroup>();
  EXPECT_EQ(slash->alpha, 0.0f);

  ASSERT_TRUE(Press(MuteButton()));
  EXPECT_TRUE(Model()->Muted());
  EXPECT_EQ(out.loopVolume, 0.0f);
  EXPECT_EQ(slash->alpha, 1.0f);
  // Counted after the press on Mute, so a sound made by that press itself would not disturb the
  // comparison.
  const size_t played = out.effects.size();
  ASSERT_TRUE(Press(footerLeftButton));  // a button that clicks
  audio->PlayAudio(AudioName::TapPlant);
  EXPECT_EQ(out.effects.size(), played) << "a muted game plays no effect";
  // Silence must come from the mute alone; were it done by storing volume 0, unmuting would have
  // nothing to return to.
  EXPECT_FLOAT_EQ(prefs().GetFloat(MConstant::BACKGROUND_SOUND_VOLUME, -1.0f), 0.6f);
  EXPECT_FLOAT_EQ(settings->BackgroundSoundVolume(), 0.6f);

  ASSERT_TRUE(Press(MuteButton()));
  EXPECT_FALSE(Model()->Muted());
  EXPECT_FLOAT_EQ(out.loopVolume, 0.6f);
  audio->PlayAudio(AudioName::TapPlant);
  // Exactly one more than before: neither the two attempts while muted nor the unmuting press has
  // added an effect.
  EXPECT_EQ(out.effects.size(), played + 1);
}

// With reduced motion the decorations keep still (the new-plant sunburst does not turn, the
// level-up button's nudge does not wobble) while the screens still show and fade.
TEST_F(AccessibilityScene, ReducedMotionHoldsTheDecorationsStill) {
  // The preference is set before Start in each round, so each setting is tested from a fresh
  // launch.
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    prefs().SetInt(Accessibility::REDUCED_MOTION, reduced ? 1 : 0);
    Start();
    card->ShowDialog(shop->plants.at(1));
    // The first second lets the dialog appear; the turn is measured over the second one.
    host.RunFor(1.0);
    const float before = card->sunburst->transform().LocalRotation();
    host.RunFor(1.0);
    const float turned = card->sunburst->transform().LocalRotation() - before;
    // One comparison covers both rounds: a turn of 0 degrees makes the left side false, which is
    // right under reduced motion and a failure under full motion.
    EXPECT_EQ(std::fabs(turned) > 1.0f, !reduced) << "the sunburst turned " << turned << " degrees in a second";
    card->HideDialog();

    FillExp();
    player->GetExp(1);
    host.RunFor(0.1);
    // The button must show under both settings, or a hidden button would pass as one that keeps
    // still.
    ASSERT_TRUE(Shown(playerUI->levelUpButtonCG));
    // The wobble swings out and back, so the largest angle over all the frames is kept; the last
    // frame alone could find the button at rest.
    float widest = 0.0f;
    for (int f = 0; f < 300; ++f) {  // the nudge comes every few seconds
      host.Frame();
      widest = std::max(widest, std::fabs(levelUpButton->gameObject().transform().LocalRotation()));
    }
    EXPECT_EQ(widest > 1.0f, !reduced) << "the level-up button turned " << widest << " degrees";
  }
}

// With rarity marks on, every rarity frame of the item list carries its rarity's letter and
// every star row its band's numeral; off, none shows.
TEST_F(AccessibilityScene, RarityMarksNameTheRarityOnEveryFrameAndStarRow) {
  Start();
  // The amounts are changed directly on the items, so UpdateInventory has to run before the rows
  // can follow.
  for (const ItemPtr& it : itemInventory->Items()) it->amount = 1;
  itemInventory->UpdateInventory();
  OpenPage(ScenePage::Items);
  host.RunFor(0.2);
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "marks on" : "marks off");
    Model()->SetRarityMarks(on);
    int frames = 0;
    for (ItemInventorySlotUI* row : Rows()) {
      if (!row->gameObject().ActiveInHierarchy() || !row->Item()) continue;
      ++frames;
      ASSERT_NE(row->rarityMark, nullptr);
      EXPECT_EQ(row->rarityMark->IsShown(), on);
      // The letter is checked in both rounds: switching the marks off hides them but leaves their
      // text correct.
      EXPECT_EQ(row->rarityMark->Text(), RarityMark::Letter(row->Item()->rarity));
      ASSERT_NE(row->itemStar->bandMark, nullptr);
      EXPECT_EQ(row->itemStar->bandMark->IsShown(), on);
      EXPECT_EQ(row->itemStar->bandMark->Text(), "I") << "a level-1 item's stars are in the first band";
    }
    // Without this the test would pass with no row checked at all.
    EXPECT_GT(frames, 0);
  }
  struct Band {
    int32_t level;
    const char* mark;
  };
  // The expected numerals fit bands of five levels, (level - 1) / 5 + 1 in whole numbers: level 5
  // gives 1, level 6 gives 2, level 12 gives 3, and 29 and 30 both give 6. The pairs 5 and 6 sit
  // on either side of a border.
  for (const Band b : {Band{4, "I"}, Band{5, "I"}, Band{6, "II"}, Band{12, "III"}, Band{29, "VI"}, Band{30, "VI"}}) {
    ItemPtr first = itemInventory->Items().front();
    first->level = b.level;
    itemInventory->UpdateInventory();
    host.Frame();
    bool seen = false;
    for (ItemInventorySlotUI* row : Rows()) {
      // The row is found by its item, not by its position, so the check does not depend on how the
      // list is sorted.
      if (row->Item() != first) continue;
      seen = true;
      EXPECT_EQ(row->itemStar->bandMark->Text(), b.mark) << "level " << b.level;
    }
    EXPECT_TRUE(seen);
  }
  EXPECT_EQ(RarityMark::Letter(Rarity::Normal), "N");
  EXPECT_EQ(RarityMark::Letter(Rarity::Epic), "E");
  EXPECT_EQ(RarityMark::Letter(Rarity::Legendary), "L");
  EXPECT_EQ(RarityMark::Letter(Rarity::Mythical), "M");
}

}  // namespace
}  // namespace verdant
