#pragma once

#include "engine/Component.h"

namespace verdant {

class Accessibility;
class CanvasGroup;

// The one-tap mute in the top bar: a press silences every sound or brings it back; a slash
// over the speaker shows while the game is muted.
class MuteButton : public Component {
 public:
  void OnClick();
  void Redraw();

  CanvasGroup* slashCG = nullptr;          // set in the scene
  Accessibility* accessibility = nullptr;  // resolved when created

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace verdant
