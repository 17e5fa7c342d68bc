#pragma once

#include "engine/Component.h"

namespace verdant {

class Animator;
class CanvasGroup;

// The footer bar: its two buttons slide the side panels in.
class UIFooter : public Component {
 public:
  void OnClickLeftButton();
  void OnClickRightButton();

  Animator* animatorLeft = nullptr;
  Animator* animatorRight = nullptr;
  CanvasGroup* canvasGroup = nullptr;
};

}  // namespace verdant
