#include "ui/DialogManager.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "services/AdCaption.h"

namespace verdant {
namespace {
// Callers write "\n" as two characters in their texts; the dialog shows a line break there.
std::string ExpandLineBreaks(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

void DialogManager::OnCreate() {
  if (content) {
    defaultContentTextAlignment = content->alignment;
    defaultContentVerticalAlignment = content->verticalAlignment;
    defaultContentFontSize = content->fontSize;
  }
}

void DialogManager::OnStart() {
  if (secondButton) secondExButton = secondButton->GetComponent<Button>();
  CaptureLayout();
  SetDefault();
}

void DialogManager::CaptureLayout() {
  if (layoutCaptured_ || !panelRect || !content) return;
  const auto* body = content->gameObject().GetComponent<RectTransform>();
  if (!body) return;
  maxBodyHeight_ = std::max(body->sizeDelta.y, MIN_BODY_HEIGHT);
  chromeHeight_ = std::max(panelRect->sizeDelta.y - body->sizeDelta.y, 0.0f);
  layoutCaptured_ = true;
}

void DialogManager::FitToContent() {
  CaptureLayout();
  if (!layoutCaptured_) return;
  auto* body = content->gameObject().GetComponent<RectTransform>();
  content->EnsureLayout(body->sizeDelta.x, maxBodyHeight_);
  const float height = std::clamp(content->PreferredHeight(), MIN_BODY_HEIGHT, maxBodyHeight_);
  // The body is centred on the panel, so growing both by the same amount keeps it between the
  // title (pinned to the top) and the buttons (pinned to the bottom).
  body->sizeDelta.y = height;
  panelRect->sizeDelta.y = chromeHeight_ + height;
  fittedText_ = content->Text();
  fittedFontSize_ = content->fontSize;
}

void DialogManager::OnLateUpdate() {
  if (!IsOpen()) {
    SleepLateUpdate();  // woken again when a dialog shows
    return;
  }
  if (content && (content->fontSize != fittedFontSize_ || content->Text() != fittedText_)) FitToContent();
}

bool DialogManager::IsOpen() const { return dialogCG && dialogCG->alpha > 0.0f; }

bool DialogManager::CloseOnBack() {
  if (!IsOpen()) return false;
  if (cancelButtonCG && cancelButtonCG->blocksRaycasts) {
    OnClickCancelButton();
    return true;
  }
  if (CanCancelEvent) {
    OnClickDisposeDialog();
    return true;
  }
  return false;
}

void DialogManager::ExposeDialog(const std::string& titleText, const std::string& body, bool isSecondButton,
                                 bool isCancelButton) {
  ++showCount_;
  if (secondCaption) secondCaption->Follow(nullptr);  // the dialog that offers an advertisement names it
  if (title) title->SetText(titleText);
  if (content) content->SetText(ExpandLineBreaks(body));
  EnableDialog(isSecondButton, isCancelButton);
}

void DialogManager::EnableDialog(bool isSecondButton, bool isCancelButton) {
  if (secondButton) secondButton->SetActive(isSecondButton);
  if (okButtonRect) {
    const Vec2 p = okButtonRect->AnchoredPosition();
    okButtonRect->SetAnchoredPosition({isSecondButton ? -190.0f : 0.0f, p.y});
  }
  if (cancelButtonCG) {
    if (isCancelButton) cancelButtonCG->Show();
    else cancelButtonCG->Hide();
  }
  EnableDialog();
}

void DialogManager::EnableDialog() {
  if (dialogCG) dialogCG->Show();
  FitToContent();
  WakeLateUpdate();  // refits if the caller rewrites the body while it is up
}

void DialogManager::DisableDialog() {
  if (secondButton) secondButton->SetActive(false);
  if (cancelButtonCG) cancelButtonCG->Hide();
  if (dialogCG) dialogCG->Hide();
  OKButtonEvent = nullptr;
  SecondButtonEvent = nullptr;
  CancelButtonEvent = nullptr;
  SetDefault();
}

void DialogManager::SetDefault() {
  if (content) {
    content->alignment = defaultContentTextAlignment;
    content->verticalAlignment = defaultContentVerticalAlignment;
    content->fontSize = defaultContentFontSize;
  }
  if (firstButtonText) firstButtonText->SetText("OK");
  CanCancelEvent = [this] { DisableDialog(); };
  if (secondExButton) secondExButton->interactable = true;
}

void DialogManager::OnClickOKButton() {
  // Closed before the action runs: an action that opens another dialog keeps it open, with
  // the default look and none of this dialog's button actions.
  Callback cb = std::move(OKButtonEvent);
  OKButtonEvent = nullptr;
  DisableDialog();
  if (cb) cb();
}

void DialogManager::OnClickSecondButton() {
  Callback cb = std::move(SecondButtonEvent);
  SecondButtonEvent = nullptr;
  if (cb) cb();
}

void DialogManager::OnClickCancelButton() {
  Callback cb = std::move(CancelButtonEvent);
  CancelButtonEvent = nullptr;
  DisableDialog();
  if (cb) cb();
}

void DialogManager::OnClickDisposeDialog() {
  if (CanCancelEvent) {
    Callback cb = CanCancelEvent;  // stays set
    cb();
  }
}

}  // namespace verdant
