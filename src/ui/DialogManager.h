#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Renderer.h"
#include "engine/ui/RichText.h"
#include "engine/SceneSingleton.h"

namespace verdant {

class AdCaption;

class Button;
class CanvasGroup;
class RectTransform;
class RichText;

// The one modal dialog: a title, a body and up to three buttons (OK, second, cancel). Every
// use reconfigures it; closing restores the default look. Each button's callback runs once per
// assignment. Closing by any path also clears the three button callbacks, so a later dialog
// that assigns none can never run an earlier dialog's action.
class DialogManager : public SceneSingleton<DialogManager> {
 public:
  static constexpr const char* kClassName = "DialogManager";
  using Callback = std::function<void()>;

  void ExposeDialog(const std::string& title, const std::string& content, bool isSecondButton, bool isCancelButton);
  void EnableDialog(bool isSecondButton, bool isCancelButton);
  void EnableDialog();
  void DisableDialog();
  void SetDefault();
  void AssignOKEvent(Callback cb) { OKButtonEvent = std::move(cb); }
  void AssignSecondEvent(Callback cb) { SecondButtonEvent = std::move(cb); }
  void AssignCancelEvent(Callback cb) { CancelButtonEvent = std::move(cb); }
  void AssignCanCancelEvent(Callback cb) { CanCancelEvent = std::move(cb); }

  // Bound to the buttons and the backdrop.
  void OnClickOKButton();
  void OnClickSecondButton();
  void OnClickCancelButton();
  void OnClickDisposeDialog();

  bool IsOpen() const;
  // Back or Escape on the open dialog: its cancel when it shows one, else a tap beside it when
  // that closes it; a dialog with neither (level-up, idle reward) stays up to be answered.
  // Says whether the dialog closed or changed.
  bool CloseOnBack();
  // Counts the dialogs shown (each ExposeDialog). A caller that keeps the count of its own
  // dialog can tell later, from a callback, whether the dialog up is still that one.
  uint64_t ShowCount() const { return showCount_; }
  bool IsShowing(uint64_t shown) const { return shown != 0 && IsOpen() && showCount_ == shown; }

  // Fits the panel's height to the body as it now reads: title and buttons keep their places
  // at the panel's top and bottom, the body between them is as tall as its lines (at least
  // MIN_BODY_HEIGHT, at most the scene's body height). Showing a dialog does it (the body is
  // measured then, not first when drawn), and so does any later frame whose body text or font
  // size differs from the last fit (a caller rewriting the body after an advertisement).
  void FitToContent();
  static constexpr float MIN_BODY_HEIGHT = 120.0f;  // reference pixels

  // Set in the scene.
  CanvasGroup* dialogCG = nullptr;
  RichText* title = nullptr;
  RichText* content = nullptr;
  CanvasGroup* cancelButtonCG = nullptr;
  SceneObject* secondButton = nullptr;
  RichText* firstButtonText = nullptr;
  RichText* secondButtonText = nullptr;
  // The OK button moves to the middle when it stands alone.
  RectTransform* okButtonRect = nullptr;
  // The panel behind title, body and buttons. Its height as laid out in the scene is the
  // tallest it grows; each shown dialog fits it to its body (see FitToContent).
  RectTransform* panelRect = nullptr;

  Callback OKButtonEvent;
  Callback SecondButtonEvent;
  Callback CancelButtonEvent;
  Callback CanCancelEvent;

  TextAlign defaultContentTextAlignment = TextAlign::Center;
  VerticalAlign defaultContentVerticalAlignment = VerticalAlign::Middle;
  float defaultContentFontSize = 40.0f;
  Button* secondExButton = nullptr;
  // The caption on the second button that follows the advertisement it shows (none for a
  // dialog whose second button is no advertisement).
  AdCaption* secondCaption = nullptr;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void CaptureLayout();

  uint64_t showCount_ = 0;
  bool layoutCaptured_ = false;
  float chromeHeight_ = 0.0f;  // the panel's height less the body's: title, buttons, margins
  float maxBodyHeight_ = 0.0f;
  std::string fittedText_;
  float fittedFontSize_ = -1.0f;
};

}  // namespace verdant
