/*
 * Builds two full-screen panels, one for exporting and importing saves and one listing statistics,
 * and the two settings page buttons that open them. Both panels share one frame, whose component
 * is tagged with its class name so that later steps can fetch it from the scene. The panels
 * therefore have to be built before the buttons, which look them up by tag. They start hidden; the
 * backdrop and two close buttons hide them again.
 */
#include "scene/SaveScreens.h"

#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "scene/SceneKit.h"
#include "ui/MyColor.h"
#include "ui/SaveTools.h"
#include "ui/StatisticsUI.h"

namespace verdant {
namespace {

using kit::INK;

constexpr Color kSoftInk{0.42f, 0.36f, 0.29f, 1.0f};
constexpr Vec2 kPanelSize{960, 1500};

// A panel over the whole screen, hidden at first: a dark backdrop that closes it when tapped,
// the panel (which takes its own touches), a title and a close button at the bottom. Returns
// the panel, for its contents.
template <class T>
SceneObject& OverlayFrame(Scene& s, const char* canvasName, const std::string& title) {
  Canvas* c = UIFactory::CreateCanvas(s, canvasName, 17);
  RectTransform* root = kit::Rect(c->gameObject(), T::kClassName);
  root->gameObject().SetTag(T::kClassName);
  auto* panel = root->gameObject().AddComponent<T>();
  // The group sits on the root, so hiding it takes the backdrop along with the panel.
  panel->panelCG = kit::Group(root->gameObject(), false);
  // Created ahead of the panel, so the panel lies over it and a tap there does not land on the
  // backdrop.
  Button* backdrop = UIFactory::CreateButton(root->gameObject(), "Backdrop");
  backdrop->gameObject().GetComponent<Image>()->color = Color(0.05f, 0.08f, 0.12f, 0.55f);
  // The two tints are equal, so a press leaves the backdrop's look unchanged.
  backdrop->normalColor = backdrop->pressedColor = Color::White();
  kit::OnClick(backdrop, [panel] { panel->Hide(); });
  Button* frame = UIFactory::CreateButton(root->gameObject(), "Panel", "ui/panel");
  kit::SetPlace(frame, {0.5f, 0.5f}, {0, 20}, kPanelSize);
  Image* look = frame->gameObject().GetComponent<Image>();
  look->color = kit::PANEL;
  look->sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  look->sliceSize = {64, 64, 64, 64};
  frame->normalColor = frame->pressedColor = Color::White();
  kit::OnClick(frame, [] {});  // a touch on the panel neither closes it nor reaches below
  SceneObject& p = frame->gameObject();
  kit::Label(p, "Title", title, 56, {0.5f, 1.0f}, {0, -100}, {840, 80}, TextAlign::Center, INK, true);
  Button* close = kit::TextButton(p, "Close", "Close", 48, {0.5f, 0.0f}, {0, 130}, {360, 130}, MyColor::GREEN);
  kit::OnClick(close, [panel] { panel->Hide(); });
  Button* x = kit::IconButton(p, "CloseCorner", "icon/close", {1.0f, 1.0f}, {-60, -60}, 100, Color::FromHex(0xFFE0E0));
  kit::OnClick(x, [panel] { panel->Hide(); });
  return p;
}

void BuildStatisticsPanel(Scene& s) {
  SceneObject& p = OverlayFrame<StatisticsUI>(s, "StatisticsCanvas", "Statistics");
  auto* ui = s.FindWithTag(StatisticsUI::kClassName)->GetComponent<StatisticsUI>();
  const auto& rows = StatisticsUI::Rows();
  // Rows are 80 apart: row 0 is centred at -215 and row 3 at -455. Even rows get a stripe, created
  // before the texts so that it lies behind them.
  for (size_t i = 0; i < rows.size(); ++i) {
    const float y = -215.0f - 80.0f * static_cast<float>(i);
    if (i % 2 == 0) {
      kit::Panel(p, "Stripe", {0.5f, 1.0f}, {0, y}, {840, 76}, Color(1.0f, 1.0f, 1.0f, 0.7f), "ui/slot", 20)
          ->raycastTarget = false;
    }
    // The caption spans x from -405 to 65 and the value from 65 to 395, so the columns meet
    // without overlapping and stay within the stripe, which reaches 420 either way.
    kit::Label(p, "Caption", rows[i].caption, 38, {0.5f, 1.0f}, {-170, y}, {470, 60}, TextAlign::Left, kSoftInk);
    // Appended in row order: values[i] has to remain the figure for Rows()[i].
    ui->values.push_back(
        kit::Label(p, "Value", "0", 38, {0.5f, 1.0f}, {230, y}, {330, 60}, TextAlign::Right, INK, true));
  }
}

void BuildSaveToolsPanel(Scene& s) {
  SceneObject& p = OverlayFrame<SaveTools>(s, "SaveToolsCanvas", "Save tools");
  auto* tools = s.FindWithTag(SaveTools::kClassName)->GetComponent<SaveTools>();
  RichText* about = kit::Label(p, "About",
                               "Export makes a save code of this garden and its statistics and copies it. "
                               "Import a code on any device to play on there; the garden it replaces is kept aside.",
                               38, {0.5f, 1.0f}, {0, -330}, {820, 300}, TextAlign::Left, kSoftInk);
  about->verticalAlignment = VerticalAlign::Top;
  about->lineSpacing = 1.15f;
  struct Entry {
    const char* name;
    const char* caption;
    Color tint;
    // A member pointer, so that one loop can wire all three buttons to different handlers.
    void (SaveTools::*click)();
  };
  const Entry entries[] = {{"Export", "Export", MyColor::GREEN, &SaveTools::OnClickExport},
                           {"Paste", "Paste a code", MyColor::BLUE, &SaveTools::OnClickPaste},
                           {"OpenFile", "Open a file", MyColor::BLUE, &SaveTools::OnClickOpenFile}};
  // The centres fall at -580, -750 and -920. The last button ends at -985, clear of the hint,
  // whose box starts at -1025.
  for (size_t i = 0; i < std::size(entries); ++i) {
    Button* b = kit::TextButton(p, entries[i].name, entries[i].caption, 44, {0.5f, 1.0f},
                                {0, -580.0f - 170.0f * static_cast<float>(i)}, {600, 130}, entries[i].tint);
    // A copy for the handler, which outlives the local entries array.
    auto click = entries[i].click;
    kit::OnClick(b, [tools, click] { (tools->*click)(); });
    if (click == &SaveTools::OnClickOpenFile) tools->openFileButton = b;
  }
  tools->hint = kit::Label(p, "Hint", "", 36, {0.5f, 1.0f}, {0, -1080}, {820, 110}, TextAlign::Center, kSoftInk);
}

}  // namespace

void BuildSaveScreens(Scene& s, SceneObject& page) {
  BuildSaveToolsPanel(s);
  BuildStatisticsPanel(s);
  // Beside the page's title, clear of the tabs above it.
  struct Opener {
    const char* name;
    const char* caption;
    float x;
    OverlayPanel* panel;
  };
  const Opener openers[] = {
      {"SaveTools", "Save tools", -330, s.FindWithTag(SaveTools::kClassName)->GetComponent<SaveTools>()},
      {"Statistics", "Statistics", 330, s.FindWithTag(StatisticsUI::kClassName)->GetComponent<StatisticsUI>()}};
  for (const Opener& o : openers) {
    // At 230 wide, buttons centred on -330 and 330 leave x from -215 to 215 free for the page's
    // title.
    Button* b = kit::TextButton(page, o.name, o.caption, 30, {0.5f, 1.0f}, {o.x, -42}, {230, 72},
                                Color::FromHex(0xFFF3C4), INK);
    OverlayPanel* panel = o.panel;
    kit::OnClick(b, [panel] { panel->Show(); });
  }
}

}  // namespace verdant
