#pragma once

#include "engine/SceneSingleton.h"

namespace verdant {

class CanvasGroup;

// The privacy-policy panel of the settings screen. Shown, it covers the screen and takes every
// touch; its close button, a tap beside it or the Back key hide it again.
class Policy : public SceneSingleton<Policy> {
 public:
  static constexpr const char* kClassName = "Policy";

  void ShowPolicy();
  void HidePolicy();
  // Bound to the panel's text, so a touch on it neither closes the panel nor reaches below.
  void DoNothing() {}
  bool IsShown() const;
  // Called for a Back release: closes the panel if it is shown and says whether it did.
  bool CloseOnBack();

  CanvasGroup* policyCG = nullptr;

 protected:
  // The panel's canvas group is the one on this object.
  void OnStart() override;
};

}  // namespace verdant
