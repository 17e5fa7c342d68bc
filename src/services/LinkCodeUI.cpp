/*
 * Sends a typed or pasted link code to the game service and shows how the try went. OnButtonLink
 * checks the length, locks the button and calls LinkDevice; the reply unlocks the panel, then
 * either shows the problem or hides the panel and offers a restore through CloudBackup. linking_
 * allows one try at a time, and attempt_ ties a reply to the try that asked for it. A startCode
 * takes the same path from OnStart, without a press.
 */
#include "services/LinkCodeUI.h"

#include "engine/Engine.h"
#include "engine/GameServicesSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"
#include "services/CloudBackup.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {
constexpr Color kProblemInk{0.75f, 0.12f, 0.10f, 1.0f};
constexpr Color kStatusInk{0.42f, 0.36f, 0.29f, 1.0f};

void Notice(const std::string& text) {
  if (ReportUI* report = ReportUI::Instance()) report->ShowReport(text);
}

// The linked device is asked at once whether it wants the other device's garden.
void OfferRestore() {
  DialogManager* d = DialogManager::Instance();
  if (!d) return;
  d->AssignOKEvent([] { CloudBackup::Restore(); });
  d->AssignCancelEvent(nullptr);
  if (d->firstButtonText) d->firstButtonText->SetText("Restore");
  d->ExposeDialog(LinkCodeUI::LINKED_TITLE, LinkCodeUI::LINKED_BODY, false, true);
}
}  // namespace

bool LinkCodeUI::CodeCharacter(char32_t& c) {
  // Rewrites c in place, and the result says whether to keep it: 'q' (113) becomes 113 - 97 + 65 =
  // 81, 'Q', and is kept, while a space stays as it is and gives false.
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

void LinkCodeUI::OnStart() {
  if (!startCode) return;
  const std::string code = std::move(*startCode);
  // Moving the string out leaves the optional engaged, so it is reset; otherwise a later start
  // would try to link again.
  startCode.reset();
  Show();
  // Set after Show, which empties the field when no try is under way.
  if (field) field->SetText(code);
  OnButtonLink();
}

void LinkCodeUI::Show() {
  if (!panelCG) return;
  panelCG->Show();
  // A panel reopened during a try keeps its code and its status line.
  if (!linking_) {
    if (field) field->SetText("");
    SetStatus("", false);
  }
  if (field) field->Focus();
}

void LinkCodeUI::Hide() {
  if (field) field->Blur();
  if (panelCG) panelCG->Hide();
}

bool LinkCodeUI::IsShown() const { return panelCG && panelCG->blocksRaycasts && panelCG->alpha > 0.0f; }

bool LinkCodeUI::CloseOnBack() {
  if (!IsShown()) return false;
  Hide();
  return true;
}

void LinkCodeUI::SetStatus(const std::string& text, bool problem) {
  if (!status) return;
  status->color = problem ? kProblemInk : kStatusInk;
  status->SetText(text);
}

void LinkCodeUI::OnButtonPaste() {
  if (field) field->Paste();
}

void LinkCodeUI::OnButtonLink() {
  if (!field || linking_) return;
  const std::string& code = field->Text();
  int symbols = 0;
  // Dashes are not counted, wherever they stand: "ABCD-EFGH" has nine characters but eight
  // symbols.
  for (char c : code) symbols += c != '-';
  if (symbols != CODE_LENGTH) {
    SetStatus(SHORT_CODE, true);
    field->Focus();
    return;
  }
  Engine* engine = Engine::Current();
  GameServicesSdk* services = engine ? engine->gameServices : nullptr;
  if (!services) {
    SetStatus(GameServicesSdk::kNoOnlineService, true);
    return;
  }
  linking_ = true;
  const uint64_t attempt = ++attempt_;
  if (linkButton) linkButton->interactable = false;
  field->Blur();
  SetStatus(LINKING, false);
  Ref<LinkCodeUI> self(this);
  services->LinkDevice(code, [self, attempt](bool ok, std::string problem) {
    LinkCodeUI* ui = self.get();
    const bool current = ui && ui->attempt_ == attempt;
    if (current) {
      ui->linking_ = false;
      if (ui->linkButton) ui->linkButton->interactable = true;
    }
    if (!ok) {
      // A refusal stays beside the code, for another try; with the panel gone it is a notice.
      if (current && ui->IsShown()) {
        ui->SetStatus(problem, true);
        if (ui->field) ui->field->Focus();
      } else {
        Notice(problem);
      }
      return;
    }
    // The restore is offered even if the panel has gone, because the device is linked either way.
    if (current) ui->Hide();
    OfferRestore();
  });
}

}  // namespace verdant
