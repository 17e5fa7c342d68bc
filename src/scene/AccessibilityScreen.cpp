/*
 * Builds the accessibility page, the button that opens it and a mute button, as scene objects
 * wired to components through pointers captured in click handlers. The page's rows report to one
 * AccessibilityUI by row index. The opening button looks that component up when it is clicked, so
 * it keeps no pointer to the page and the page need not exist when the button is built.
 */
#include "scene/AccessibilityScreen.h"

#include <array>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "scene/SceneKit.h"
#include "ui/Accessibility.h"
#include "ui/AccessibilityUI.h"
#include "ui/MuteButton.h"
#include "ui/MyColor.h"

namespace verdant {

using kit::INK;

void BuildAccessibility(Scene& s) {
  // Read before anything lays out a label or starts an animation.
  s.SetExecutionOrder<Accessibility>(-950);
  SceneObject* model = s.CreateObject(Accessibility::kClassName);
  model->SetTag(Accessibility::kClassName);
  model->AddComponent<Accessibility>();

  Canvas* c = UIFactory::CreateCanvas(s, "AccessibilityCanvas", 22);
  RectTransform* root = kit::Rect(c->gameObject(), "AccessibilityPage");
  root->gameObject().SetTag(AccessibilityUI::kClassName);
  auto* ui = root->gameObject().AddComponent<AccessibilityUI>();
  ui->cg = kit::Group(root->gameObject(), false);
  Button* backdrop = UIFactory::CreateButton(root->gameObject(), "Backdrop");
  backdrop->gameObject().GetComponent<Image>()->color = Color(0.05f, 0.08f, 0.12f, 0.55f);
  // One tint for both states keeps the backdrop from changing while pressed; its dimming colour
  // sits on the image.
  backdrop->normalColor = backdrop->pressedColor = Color::White();
  // A press beside the panel lands here and closes the page, just as Close does.
  kit::OnClick(backdrop, [ui] { ui->Hide(); });
  Image* panel = kit::Panel(root->gameObject(), "Panel", {0.5f, 0.5f}, {0, 20}, {960, 1040});
  panel->raycastTarget = true;  // a press on the panel stays on it
  SceneObject& p = panel->gameObject();
  kit::Label(p, "Title", "Accessibility", 60, {0.5f, 1.0f}, {0, -130}, {840, 80}, TextAlign::Center, INK, true);
  struct Row {
    const char* name;
    const char* caption;
  };
  // A row's position is both its slot in ui->values and the number given to OnClickRow, so this
  // order must match the one AccessibilityUI uses. If kRows grows without a new entry here, the
  // extra row holds null names, which std::string cannot take.
  const std::array<Row, AccessibilityUI::kRows> rows{{{"TextSize", "Text size"},
                                                      {"ReducedMotion", "Reduced motion"},
                                                      {"RarityMarks", "Rarity marks"},
                                                      {"Mute", "Mute all sound"}}};
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows step down by 160 from the panel's top: row 0 at -270, row 3 at -750. A fifth would land
    // at -910, exactly where Close sits (130 above the bottom of a panel 1040 high).
    const float y = -270.0f - 160.0f * static_cast<float>(i);
    kit::Label(p, std::string(rows[i].name) + "Caption", rows[i].caption, 40, {0.5f, 1.0f}, {-170, y}, {480, 70},
               TextAlign::Left, INK, true);
    Button* b = kit::TextButton(p, rows[i].name, "", 40, {0.5f, 1.0f}, {250, y}, {280, 120}, MyColor::BLUE);
    ui->values[i] = b->gameObject().FindChild("Label")->GetComponent<RichText>();
    // Captured by value, since the loop counter is gone by the time of a click.
    const int row = static_cast<int>(i);
    kit::OnClick(b, [ui, row] { ui->OnClickRow(row); });
  }
  Button* close = kit::TextButton(p, "Close", "Close", 48, {0.5f, 0.0f}, {0, 130}, {360, 130}, MyColor::GREEN);
  kit::OnClick(close, [ui] { ui->Hide(); });
}

void BuildAccessibilityButton(SceneObject& page) {
  // Below the number notation on the further settings page.
  kit::Label(page, "AccessibilityTitle", "Comfort", 36, {0.5f, 1.0f}, {0, -430}, {800, 56}, TextAlign::Center, INK,
             true);
  Button* b = kit::TextButton(page, "Accessibility", "Accessibility", 36, {0.5f, 1.0f}, {0, -530}, {460, 110},
                              Color::FromHex(0xFFF3C4), INK);
  kit::OnClick(b, [] {
    // Without a page in the scene the click does nothing.
    if (AccessibilityUI* ui = AccessibilityUI::Find()) ui->Show();
  });
}

void BuildMuteButton(SceneObject& bar) {
  Button* b = kit::IconButton(bar, "Mute", "icon/speaker", {1.0f, 0.5f}, {-230, 32}, 84, Color::FromHex(0xFFF3C4));
  auto* mute = b->gameObject().AddComponent<MuteButton>();
  // A red slash across the speaker while muted.
  Image* slash = kit::Picture(b->gameObject(), "Slash", "", {0.5f, 0.5f}, {0, 0}, {86, 10}, Color::FromHex(0xD32F2F));
  // The slash lies over the button, so it must let presses through to it.
  slash->raycastTarget = false;
  slash->gameObject().transform().SetLocalRotation(-45.0f);
  // A group on the slash alone lets MuteButton change its visibility without touching the speaker
  // picture.
  mute->slashCG = slash->gameObject().AddComponent<CanvasGroup>();
  kit::OnClick(b, [mute] { mute->OnClick(); });
}

}  // namespace verdant
