#pragma once

#include "engine/Math.h"

namespace verdant {

class Input;
class Renderer;

// Something the platform shows over the whole game, such as a full-screen advertisement. It sees
// each frame's input before the scene and may take all of it; it is drawn after the scene.
class Overlay {
 public:
  virtual ~Overlay() = default;
  // Returns true when it takes this frame's whole input (the scene then sees none, Back included).
  virtual bool HandleInput(const Input& input, Vec2 screenSize, double realTime) = 0;
  virtual void Draw(Renderer& renderer, double realTime) = 0;
};

}  // namespace verdant
