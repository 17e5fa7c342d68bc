#pragma once

#include "engine/Component.h"

namespace verdant {

// Something the finger can catch in flight (the butterflies): touch input hands a tap on it to
// Touched(). Tapping an overlap of such a thing and a garden slot catches it, never the slot.
class Catchable : public Component {
 public:
  virtual void Touched() = 0;
};

}  // namespace verdant
