#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

class RectTransform;

// Places the two corner markers that bound the butterflies' flight area: the world point under
// the screen's top-left corner and its mirror through the middle of the camera's view, so the
// area is what the garden's first screen shows whatever the window's shape (a tall phone sees
// extra sky above the rows; at 9:16 the view is centred on the world's origin). A window that
// changes size gets its markers placed again for the view as it was when the garden opened.
class Border : public Component {
 public:
  SceneObject* topLeft = nullptr;
  SceneObject* bottomRight = nullptr;
  RectTransform* topLeftTrans = nullptr;  // an interface element anchored at the top-left corner

  // Puts the markers where the current screen size says.
  void PlaceMarkers();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool placed_ = false;
  Vec2 cameraHome_;  // where the camera stood when the markers were first placed
  Vec2 placedFor_;   // the screen size the markers were placed for
};

}  // namespace verdant
