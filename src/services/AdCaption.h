#pragma once

#include <functional>

#include "engine/Component.h"

namespace verdant {

class GoogleAdsManager;
class RichText;

// The small caption under an advertisement button: while no advertisement is loaded (the button
// is grey and cannot be pressed) it says why, "Needs a connection" or "Loading…"; otherwise it is
// empty. It follows one placement at a time and redraws when that placement's state changes.
class AdCaption : public Component {
 public:
  void Follow(GoogleAdsManager* placement);
  void Refresh();

  RichText* text = nullptr;  // set in the scene
  // The placement to follow from the start, looked up when the caption starts (set in the scene
  // for a button that always belongs to one placement).
  std::function<GoogleAdsManager*()> placementOf;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Leave();
  Ref<GoogleAdsManager> placement_;
};

}  // namespace verdant
