/*
 * Builds the panel in which a link code is typed or pasted, and leaves all behaviour to
 * LinkCodeUI, whose methods the buttons and the text field call. That component sits on the root
 * and gets pointers to the group, the field, the status line and the Link button. Closing goes
 * through its Hide and linking through its OnButtonLink, whichever control was used.
 */
#include "scene/LinkCodePanel.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "scene/SceneKit.h"
#include "services/LinkCodeUI.h"
#include "ui/MyColor.h"

namespace verdant {

void BuildLinkCodePanel(Scene& s) {
  // Over the side panels, under the dialog (which tells how a try went) and the notices.
  Canvas* c = UIFactory::CreateCanvas(s, "LinkCodeCanvas", 19);
  RectTransform* root = kit::Rect(c->gameObject(), "LinkCode");
  root->gameObject().SetTag(LinkCodeUI::kClassName);
  auto* ui = root->gameObject().AddComponent<LinkCodeUI>();
  // One group on the root covers backdrop and panel, so they show and hide together.
  ui->panelCG = kit::Group(root->gameObject(), false);

  // A tap beside the panel closes it; the panel takes its own touches.
  Button* backdrop = UIFactory::CreateButton(root->gameObject(), "Backdrop");
  backdrop->gameObject().GetComponent<Image>()->color = Color(0.05f, 0.08f, 0.12f, 0.55f);
  // Both states share one colour, so pressing the dimmed area does not make it flash. The panel
  // below is set the same way.
  backdrop->normalColor = backdrop->pressedColor = Color::White();
  kit::OnClick(backdrop, [ui] { ui->Hide(); });
  // Named apart from the dialog's "Panel", so the two are never taken for each other by name.
  Button* panel = UIFactory::CreateButton(root->gameObject(), "LinkPanel", "ui/panel");
  kit::SetPlace(panel, {0.5f, 0.5f}, {0, 260}, {960, 820});
  Image* look = panel->gameObject().GetComponent<Image>();
  look->color = kit::PANEL;
  // The outer quarter of the picture on each side forms the border, drawn 64 units wide, so the
  // corners keep their shape on a 960 by 820 panel.
  look->sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  look->sliceSize = {64, 64, 64, 64};
  panel->normalColor = panel->pressedColor = Color::White();
  // The panel is a button for the sake of taking the tap; without that, a tap on its empty parts
  // could reach the backdrop and close it.
  kit::OnClick(panel, [ui] { ui->DoNothing(); });
  SceneObject& p = panel->gameObject();

  kit::Label(p, "Title", LinkCodeUI::TITLE, 56, {0.5f, 1.0f}, {0, -95}, {760, 80}, TextAlign::Center, kit::INK, true);
  RichText* body = kit::Label(p, "Text", LinkCodeUI::BODY, 36, {0.5f, 1.0f}, {0, -235}, {820, 170}, TextAlign::Center,
                              Color(0.42f, 0.36f, 0.29f, 1.0f));
  body->lineSpacing = 1.1f;

  TextField* field = kit::TextEntry(p, "Code", {0.5f, 1.0f}, {-95, -410}, {560, 120}, LinkCodeUI::HINT, 60);
  field->maxLength = 9;  // eight symbols and the dash
  field->filter = LinkCodeUI::CodeCharacter;
  // Submitting from the keyboard does the same as pressing Link.
  field->OnSubmit.Add(DelegateKey::Tagged(field, 1), [ui] { ui->OnButtonLink(); });
  ui->field = field;
  Button* paste = kit::TextButton(p, "Paste", "Paste", 38, {0.5f, 1.0f}, {290, -410}, {200, 120}, MyColor::BLUE);
  kit::OnClick(paste, [ui] { ui->OnButtonPaste(); });

  // Starts empty; LinkCodeUI holds the label and can write to it.
  ui->status = kit::Label(p, "Status", "", 34, {0.5f, 1.0f}, {0, -520}, {840, 60}, TextAlign::Center, kit::INK);

  Button* cancel = kit::TextButton(p, "Cancel", "Cancel", 44, {0.5f, 0.0f}, {-210, 110}, {340, 130},
                                   Color::FromHex(0xFFF3C4), kit::INK);
  kit::OnClick(cancel, [ui] { ui->Hide(); });
  Button* link = kit::TextButton(p, "Link", "Link", 44, {0.5f, 0.0f}, {210, 110}, {340, 130}, MyColor::GREEN);
  kit::OnClick(link, [ui] { ui->OnButtonLink(); });
  ui->linkButton = link;
  Button* x = kit::IconButton(p, "CloseCorner", "icon/close", {1.0f, 1.0f}, {-60, -60}, 100, Color::FromHex(0xFFE0E0));
  // The third way to close, beside Cancel and the backdrop.
  kit::OnClick(x, [ui] { ui->Hide(); });
}

}  // namespace verdant
