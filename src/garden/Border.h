#pragma once

#include "engine/Component.h"

namespace verdant {

class RectTransform;

// Places the two corner markers that bound the butterflies' flight area: the world point under
// the screen's top-left corner and its mirror through the origin.
class Border : public Component {
 public:
  SceneObject* topLeft = nullptr;
  SceneObject* bottomRight = nullptr;
  RectTransform* topLeftTrans = nullptr;  // an interface element anchored at the top-left corner

 protected:
  void OnCreate() override;
};

}  // namespace verdant
