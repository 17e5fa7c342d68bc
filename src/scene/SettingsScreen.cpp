/*
 * Lays out the settings page in code and wires its controls to the components that act on them.
 * BuildSettingsScreen adds one SettingManager and hands it to the builders, which store sliders,
 * toggle images and a canvas group in its fields and bind clicks to its methods. The leaderboard
 * and cloud buttons act on components added to the page itself. The click lambdas hold raw
 * pointers, so those components have to live as long as the buttons. BuildDebugPanel is a separate
 * entry that attaches its panel to a PlayerUI already in the scene.
 */
#include "scene/SettingsScreen.h"

#include <array>
#include <string>

#include "core/FormatNumber.h"
#include "core/GameController.h"
#include "core/PlayerUI.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIFactory.h"
#include "scene/AccessibilityScreen.h"
#include "scene/GameContent.h"
#include "scene/LinkCodePanel.h"
#include "scene/SaveScreens.h"
#include "scene/SceneKit.h"
#include "services/CloudBackup.h"
#include "services/Leaderboard.h"
#include "services/PlayGamesController.h"
#include "ui/MyColor.h"
#include "ui/Policy.h"
#include "ui/SettingManager.h"
#include "ui/TestLog.h"

namespace verdant {
namespace {

using kit::INK;

// Slightly see-through white for the box behind the two volume rows.
constexpr Color kSection{1.0f, 1.0f, 1.0f, 0.9f};
// A paler brown than INK, for the long body text of the policy panel.
constexpr Color kSoftInk{0.42f, 0.36f, 0.29f, 1.0f};

// A volume slider: a track, a green fill from the left edge to the value, and a round handle.
Slider* VolumeSlider(SceneObject& parent, std::string name, Vec2 pos, Vec2 size) {
  // The track carries the Slider and is the parent of both fill and handle. Those two have
  // raycastTarget off, so a press on the handle lands on the object that holds the Slider.
  Image* track = kit::Panel(parent, std::move(name), {0.0f, 1.0f}, pos, size, Color::White(), "ui/bar_bg", 22);
  track->raycastTarget = true;
  auto* slider = track->gameObject().AddComponent<Slider>();
  Image* fill = UIFactory::CreateImage(track->gameObject(), "Fill", "ui/bar_fill", Color::FromHex(0x7ED957));
  fill->raycastTarget = false;
  fill->sliceBorder = {0.3f, 0.3f, 0.3f, 0.3f};
  fill->sliceSize = {18, 18, 18, 18};
  slider->fillRect = fill->gameObject().GetComponent<RectTransform>();
  Image* handle = UIFactory::CreateImage(track->gameObject(), "Handle", "ui/button_round", Color::FromHex(0xFFF8E6));
  handle->raycastTarget = false;
  // The handle is 30 units larger than the track is high: a 40-high track gets a 70 by 70 handle
  // that stands out 15 above and below. Its anchor on the track's right edge agrees with the
  // starting value of 1.
  handle->gameObject().GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {0, 0}, {size.y + 30, size.y + 30});
  slider->handleRect = handle->gameObject().GetComponent<RectTransform>();
  // Sets the starting value silently; the caller adds its OnValueChanged callbacks only after this
  // returns.
  slider->SetValueWithoutNotify(1.0f);
  return slider;
}

// The box is centred at -230 and is 240 high, so it runs from -110 to -350 below the page's top,
// and the rows at -175 and -285 sit 55 either side of its middle. The box hangs from the top
// centre but the rows from the top left, so changing the page's width shifts one against the
// other.
void BuildVolumes(SceneObject& page, SettingManager* settings) {
  kit::Panel(page, "Sound", {0.5f, 1.0f}, {0, -230}, {900, 240}, kSection, "ui/slot", 36)->raycastTarget = false;
  struct Row {
    const char* icon;
    const char* caption;
    float y;
  };
  const std::array<Row, 2> rows{{{"icon/speaker", "Sound effects", -175}, {"icon/music", "Background sound", -285}}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    // Icon, caption and slider stay clear of the box's frame, the slider's handle too at full volume.
    kit::Picture(page, "Icon", r.icon, {0.0f, 1.0f}, {120, r.y}, {84, 84});
    kit::Label(page, "Caption", r.caption, 36, {0.0f, 1.0f}, {320, r.y}, {300, 60}, TextAlign::Left, INK, true);
    // The index, not the table, decides which volume a row controls: row 0 gets the effects name,
    // field and handler, the other row the background ones. Swapping the table's rows alone would
    // put the captions on the wrong sliders.
    Slider* s = VolumeSlider(page, i == 0 ? "SFXVolume" : "BackgroundSoundVolume", {650, r.y}, {340, 40});
    if (i == 0) {
      settings->sfxVolumeSlider = s;
      // The callback drops the new value, since the handler takes no argument; the slider pointer
      // stored just before is what gives the manager access to it.
      s->OnValueChanged.Add(DelegateKey::Tagged(s, 1), [settings](float) { settings->OnSFXVolumeChange(); });
    } else {
      settings->backgroundSoundVolumeSlider = s;
      s->OnValueChanged.Add(DelegateKey::Tagged(s, 1),
                            [settings](float) { settings->OnBackgroundSoundVolumeChange(); });
    }
  }
}

void BuildLoops(SceneObject& page, SettingManager* settings) {
  kit::Label(page, "LoopsTitle", "Background loop", 36, {0.5f, 1.0f}, {0, -395}, {800, 56}, TextAlign::Center, INK,
             true);
  struct Loop {
    const char* icon;
    const char* caption;
    void (SettingManager::*click)();
  };
  // The position in this table is also the index into backgroundSoundToggle, so the order has to
  // agree with the one SettingManager uses. The size comes from AudioManager::kLoopCount: a
  // smaller count stops this from compiling, while a larger one leaves the added entries with null
  // pointers until they are filled in here.
  const std::array<Loop, AudioManager::kLoopCount> loops{{{"icon/piano", "Piano", &SettingManager::OnClickPiano},
                                                          {"icon/bird", "Birds", &SettingManager::OnClickBird},
                                                          {"icon/stream", "Stream", &SettingManager::OnClickStream},
                                                          {"icon/rain", "Rain", &SettingManager::OnClickRain}}};
  for (size_t i = 0; i < loops.size(); ++i) {
    // Centres fall at -330, -110, 110 and 330; with buttons 200 wide that leaves gaps of 20 and
    // keeps the row centred on the page.
    const float x = -330.0f + 220.0f * static_cast<float>(i);
    // The button's own centred label stays empty because the icon takes the upper part; the
    // visible caption is a separate label near the bottom edge. The caption text doubles as the
    // object's name.
    Button* b =
        kit::TextButton(page, loops[i].caption, "", 32, {0.5f, 1.0f}, {x, -530}, {200, 180}, MyColor::LIGHT_BLUE);
    kit::Picture(b->gameObject(), "Icon", loops[i].icon, {0.5f, 1.0f}, {0, -72}, {100, 100});
    kit::Label(b->gameObject(), "Caption", loops[i].caption, 32, {0.5f, 0.0f}, {0, 34}, {190, 44}, TextAlign::Center,
               kit::CREAM, true);
    // The manager gets the button's background image, so it can change the look of a loop's button
    // without knowing the button.
    settings->backgroundSoundToggle[i] = b->gameObject().GetComponent<Image>();
    // The table is local to this function, so the lambda takes a copy of the method pointer; a
    // reference into the table would dangle by the time of the click.
    auto click = loops[i].click;
    kit::OnClick(b, [settings, click] { (settings->*click)(); });
  }
}

// The first row holds three buttons of unequal width, spanning -420 to 20, 30 to 250 and 260 to
// 430, so only 10 units separate them. Widening one means moving its neighbours.
void BuildServiceButtons(SceneObject& page, Leaderboard* board, SettingManager* settings) {
  Button* show = kit::TextButton(page, "ShowLeaderboard", "Leaderboard", 38, {0.5f, 1.0f}, {-200, -715}, {440, 120},
                                 MyColor::GREEN);
  // Shifts the label 40 to the right and narrows it to 320 to make room for the icon at the left.
  // The lookup is used unchecked, so it relies on TextButton naming its text child "Label".
  kit::SetPlace(show->gameObject().FindChild("Label")->GetComponent<RichText>(), {0.5f, 0.5f}, {40, 0}, {320, 60});
  kit::Picture(show->gameObject(), "Icon", "icon/leaderboard", {0.0f, 0.5f}, {62, 0}, {84, 84});
  kit::OnClick(show, [board] { board->OnButtonShowLeaderboard(); });
  Button* post =
      kit::TextButton(page, "PostScore", "Post gold", 34, {0.5f, 1.0f}, {140, -715}, {220, 120}, MyColor::BLUE);
  kit::OnClick(post, [board] { board->OnButtonPostToLeaderboard(); });
  Button* check =
      kit::TextButton(page, "CheckSignIn", "Status", 34, {0.5f, 1.0f}, {345, -715}, {170, 120}, MyColor::BLUE);
  kit::OnClick(check, [board] { board->OnClickCheckLoggin(); });

  struct Link {
    const char* name;
    const char* caption;
    const char* icon;
    void (SettingManager::*click)();
  };
  // Object name, caption, icon and handler for the second row. The handlers' names do not follow
  // the captions: "More games" runs OnClickRatio.
  const std::array<Link, 3> links{{{"Rate", "Rate us", "icon/rate", &SettingManager::OnclickRateTheGane},
                                   {"MoreGames", "More games", "icon/gift", &SettingManager::OnClickRatio},
                                   {"Policy", "Privacy", "icon/policy", &SettingManager::OnClickPolicy}}};
  for (size_t i = 0; i < links.size(); ++i) {
    const float x = -300.0f + 300.0f * static_cast<float>(i);
    Button* b = kit::TextButton(page, links[i].name, "", 32, {0.5f, 1.0f}, {x, -885}, {280, 140},
                                Color::FromHex(0xFFF3C4), INK);
    kit::Picture(b->gameObject(), "Icon", links[i].icon, {0.5f, 1.0f}, {0, -48}, {68, 68});
    kit::Label(b->gameObject(), "Caption", links[i].caption, 32, {0.5f, 0.0f}, {0, 34}, {260, 44}, TextAlign::Center,
               INK, true);
    auto click = links[i].click;
    kit::OnClick(b, [settings, click] { (settings->*click)(); });
  }
}

void BuildCloudButtons(SceneObject& page, CloudBackup* cloud) {
  struct Entry {
    const char* name;
    const char* caption;
    void (CloudBackup::*click)();
  };
  // These run on the CloudBackup component, not on SettingManager like the buttons around them.
  const std::array<Entry, 3> entries{{{"BackUp", "Back up to the cloud", &CloudBackup::OnButtonBackUp},
                                      {"Restore", "Restore from the cloud", &CloudBackup::OnButtonRestore},
                                      {"LinkDevice", "Link another device", &CloudBackup::OnButtonLinkDevice}}};
  for (size_t i = 0; i < entries.size(); ++i) {
    // Beside "Start a new game", in the last row the page has.
    const float x = -115.0f + 230.0f * static_cast<float>(i);
    // Centres are -115, 115 and 345 at a width of 220, so the three span -225 to 455. The new-game
    // button ends at -240 in the same row, which leaves 15 between them.
    Button* b = kit::TextButton(page, entries[i].name, entries[i].caption, 26, {0.5f, 1.0f}, {x, -1025}, {220, 100},
                                Color::FromHex(0xFFF3C4), INK);
    auto click = entries[i].click;
    kit::OnClick(b, [cloud, click] { (cloud->*click)(); });
  }
}

// Starting over, set apart below the rest in the warning colour; it asks before it does anything.
void BuildNewGameButton(SceneObject& page, SettingManager* settings) {
  // Spans -450 to -240 at the same height as the cloud buttons; a right edge beyond -225 would run
  // into the first of them.
  Button* b =
      kit::TextButton(page, "NewGame", "Start a new game", 28, {0.5f, 1.0f}, {-345, -1025}, {210, 100}, MyColor::BRED);
  kit::OnClick(b, [settings] { settings->OnClickNewGame(); });
}

// How amounts are written: three choices, each captioned with the same amount in its form.
void BuildNotationRow(SceneObject& page, SettingManager* settings, float y) {
  // Everything in the row is placed from `y`: with -170 the title is centred there and the buttons
  // at -290, reaching from -215 down to -365.
  kit::Label(page, "NotationTitle", "Numbers", 36, {0.5f, 1.0f}, {0, y}, {800, 56}, TextAlign::Center, INK, true);
  struct Choice {
    const char* name;
    const char* caption;
    Notation notation;
  };
  const std::array<Choice, 3> choices{{{"Short", "Short", Notation::Short},
                                       {"Scientific", "Scientific", Notation::Scientific},
                                       {"Engineering", "Engineering", Notation::Engineering}}};
  // One amount for the three buttons, so their captions differ only by notation. FormatNumber
  // itself writes them, so the examples follow any change to the real formatting.
  constexpr int64_t kExample = 12'345'678;
  for (size_t i = 0; i < choices.size(); ++i) {
    const float x = -290.0f + 290.0f * static_cast<float>(i);
    Button* b =
        kit::TextButton(page, choices[i].name, "", 32, {0.5f, 1.0f}, {x, y - 120}, {270, 150}, MyColor::LIGHT_BLUE);
    kit::Label(b->gameObject(), "Caption", choices[i].caption, 32, {0.5f, 1.0f}, {0, -42}, {250, 44}, TextAlign::Center,
               kit::CREAM, true);
    kit::Label(b->gameObject(), "Example", FormatNumber::ToFormatName(kExample, choices[i].notation), 36, {0.5f, 0.0f},
               {0, 42}, {250, 48}, TextAlign::Center, kit::CREAM, true);
    // The image is stored by table position, while the click passes the Notation value itself.
    // Reordering the table therefore changes which toggle belongs to which notation, though the
    // clicks still set the right one.
    settings->notationToggle[i] = b->gameObject().GetComponent<Image>();
    const Notation n = choices[i].notation;
    kit::OnClick(b, [settings, n] { settings->SetNumberNotation(n); });
  }
}

// Settings beyond the sound and the services, on a page of their own over the settings page.
void BuildMorePage(SceneObject& page, SettingManager* settings) {
  // Between the save tools and the statistics, in the title's place (the tab names the page).
  Button* open =
      kit::TextButton(page, "More", "More\u2026", 30, {0.5f, 1.0f}, {0, -42}, {190, 72}, Color::FromHex(0xFFF3C4), INK);
  kit::OnClick(open, [settings] { settings->OnClickMore(); });
  // The page takes every press on it, so nothing of the settings page under it is reached.
  Image* look = UIFactory::CreateImage(page, "MorePage", "ui/panel", kit::PANEL);
  look->sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  look->sliceSize = {48, 48, 48, 48};
  look->raycastTarget = true;
  SceneObject& m = look->gameObject();
  // The page starts off twice over: its group is hidden here and its object is deactivated at the
  // end, so opening it has to undo both.
  settings->moreCG = kit::Group(m, false);
  kit::Label(m, "Title", "More settings", 44, {0.5f, 1.0f}, {0, -60}, {600, 60}, TextAlign::Center, INK, true);
  Button* close = kit::IconButton(m, "Close", "icon/close", {1.0f, 1.0f}, {-70, -60}, 90, Color::FromHex(0xFFE0E0));
  kit::OnClick(close, [settings] { settings->OnClickCloseMore(); });
  BuildNotationRow(m, settings, -170);
  BuildAccessibilityButton(m);
  m.SetActive(false);
}

void BuildPolicyPanel(Scene& s, const std::string& text) {
  Canvas* c = UIFactory::CreateCanvas(s, "PolicyCanvas", 22);
  RectTransform* root = kit::Rect(c->gameObject(), "Policy");
  // The tag lets other code find the panel with FindWithTag, as BuildDebugPanel does for PlayerUI.
  root->gameObject().SetTag(Policy::kClassName);
  auto* policy = root->gameObject().AddComponent<Policy>();
  policy->policyCG = kit::Group(root->gameObject(), false);
  // A tap beside the panel closes it; the panel itself takes its touches and does nothing.
  Button* backdrop = UIFactory::CreateButton(root->gameObject(), "Backdrop");
  backdrop->gameObject().GetComponent<Image>()->color = Color(0.05f, 0.08f, 0.12f, 0.55f);
  // Equal normal and pressed colours keep the dimmed backdrop from flashing when it is tapped; the
  // panel below gets the same treatment.
  backdrop->normalColor = backdrop->pressedColor = Color::White();
  kit::OnClick(backdrop, [policy] { policy->HidePolicy(); });
  // Created after the backdrop so that it lies above it; in the other order the backdrop would
  // take the taps meant for the panel.
  Button* panel = UIFactory::CreateButton(root->gameObject(), "Panel", "ui/panel");
  kit::SetPlace(panel, {0.5f, 0.5f}, {0, 20}, {960, 1500});
  Image* look = panel->gameObject().GetComponent<Image>();
  look->color = kit::PANEL;
  look->sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  look->sliceSize = {64, 64, 64, 64};
  panel->normalColor = panel->pressedColor = Color::White();
  kit::OnClick(panel, [policy] { policy->DoNothing(); });
  SceneObject& p = panel->gameObject();
  kit::Picture(p, "Icon", "icon/policy", {0.5f, 1.0f}, {0, -100}, {110, 110});
  kit::Label(p, "Title", "Privacy Policy", 60, {0.5f, 1.0f}, {0, -210}, {840, 80}, TextAlign::Center, INK, true);
  // The text area runs from -270 to -1170 below the panel's top, between the title, which ends at
  // -250, and the Close button, which starts at -1285. Top alignment makes a short text begin
  // right under the title.
  RichText* body = kit::Label(p, "Text", text, 38, {0.5f, 1.0f}, {0, -720}, {820, 900}, TextAlign::Left, kSoftInk);
  body->verticalAlignment = VerticalAlign::Top;
  // The policy comes from content data and is shown literally, so characters that look like markup
  // stay visible.
  body->richText = false;
  body->lineSpacing = 1.15f;
  Button* ok = kit::TextButton(p, "Close", "Close", 48, {0.5f, 0.0f}, {0, 150}, {360, 130}, MyColor::GREEN);
  kit::OnClick(ok, [policy] { policy->HidePolicy(); });
  Button* x = kit::IconButton(p, "CloseCorner", "icon/close", {1.0f, 1.0f}, {-60, -60}, 100, Color::FromHex(0xFFE0E0));
  kit::OnClick(x, [policy] { policy->HidePolicy(); });
}

}  // namespace

void BuildSettingsScreen(Scene& s, SceneObject& page, const GameContent& content) {
  // The settings start before anything else does, so the loop plays at the saved volume from
  // the first frame.
  s.SetExecutionOrder<SettingManager>(-900);
  RectTransform* holder = kit::Rect(page, "SettingManager");
  holder->gameObject().SetTag(SettingManager::kClassName);
  // Has to exist before the builders run, since they write widget pointers into it and capture it
  // in their callbacks.
  auto* settings = holder->gameObject().AddComponent<SettingManager>();
  settings->packageIdentifier = content.settingsScreen.packageIdentifier;
  settings->storePageAddress = content.settingsScreen.storePage;

  BuildVolumes(page, settings);
  BuildLoops(page, settings);
  auto* board = page.AddComponent<Leaderboard>();
  BuildServiceButtons(page, board, settings);
  BuildCloudButtons(page, page.AddComponent<CloudBackup>());
  BuildNewGameButton(page, settings);
  BuildPolicyPanel(s, content.settingsScreen.policy);
  BuildLinkCodePanel(s);
  BuildSaveScreens(s, page);
  BuildMorePage(page, settings);  // last: its page covers everything else on the settings page
  s.CreateObject("PlayGamesController")->AddComponent<PlayGamesController>();
}

// Call it once the PlayerUI object is in the scene. Without that object or its component it
// returns before creating anything, so the toggle button is absent too.
void BuildDebugPanel(Scene& s, SceneObject& hud) {
  SceneObject* uiObject = s.FindWithTag(PlayerUI::kClassName);
  auto* ui = uiObject ? uiObject->GetComponent<PlayerUI>() : nullptr;
  if (!ui) return;
  Canvas* c = UIFactory::CreateCanvas(s, "DebugCanvas", 15);
  Image* panel = kit::Panel(c->gameObject(), "DebugPanel", {0.5f, 0.5f}, {0, 80}, {860, 900},
                            Color(0.13f, 0.16f, 0.22f, 0.98f), "ui/panel", 56);
  panel->raycastTarget = true;
  SceneObject& p = panel->gameObject();
  ui->debugCG = kit::Group(p, false);
  auto* test = p.AddComponent<TestLog>();
  kit::Label(p, "Title", "Debug", 56, {0.5f, 1.0f}, {0, -80}, {700, 80}, TextAlign::Center, Color::White(), true);
  struct Entry {
    const char* caption;
    Color tint;
    void (TestLog::*click)();
    Color text = kit::CREAM;
  };
  // The last field defaults to CREAM, so only the yellow gold button names its own text colour,
  // the dark INK.
  const std::array<Entry, 6> entries{{{"Gold x2", MyColor::IYELLOW, &TestLog::OnClickGold, INK},
                                      {"+100 Ruby", MyColor::IRED, &TestLog::OnClickRuby},
                                      {"Show log", MyColor::BLUE, &TestLog::OnClickShowLog},
                                      {"Clear log", MyColor::BLUE, &TestLog::OnClickClear},
                                      {"Play sound", MyColor::GREEN, &TestLog::OnClickPlayAudio},
                                      {"Freeze time", MyColor::IORANGE, &TestLog::OnTestTime}}};
  for (size_t i = 0; i < entries.size(); ++i) {
    const float x = i % 2 == 0 ? -195.0f : 195.0f;
    // Two columns, filled row by row; the integer division i / 2 gives the row before the cast.
    // Entry 5, for instance, lands at x 195 and y -640, in the third row.
    const float y = -240.0f - 200.0f * static_cast<float>(i / 2);
    Button* b = kit::TextButton(p, entries[i].caption, entries[i].caption, 42, {0.5f, 1.0f}, {x, y}, {360, 160},
                                entries[i].tint, entries[i].text);
    auto click = entries[i].click;
    // Picks out the one button whose caption changes. Comparing method pointers like this works
    // only while OnTestTime is not virtual, because the language leaves the result unspecified
    // otherwise.
    if (click == &TestLog::OnTestTime) {
      // The caption says what the next press does.
      RichText* label = b->gameObject().FindChild("Label")->GetComponent<RichText>();
      kit::OnClick(b, [test, label] {
        test->OnTestTime();
        label->SetText(test->a == 0.0f ? "Freeze time" : "Release time");
      });
    } else {
      kit::OnClick(b, [test, click] { (test->*click)(); });
    }
  }
  // The toggle sits on the heads-up display rather than in the panel, so it stays reachable while
  // the panel is hidden.
  Button* toggle =
      kit::TextButton(hud, "DebugToggle", "Debug", 30, {0.0f, 0.0f}, {95, 310}, {150, 80}, Color::FromHex(0x37474F));
  kit::OnClick(toggle, [ui] { ui->HideShowDebug(); });
}

}  // namespace verdant
