#pragma once

#include "engine/Clock.h"

namespace verdant {

// A clock that moves only when told to: tests and simulations step it by hand.
class ManualClock : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

}  // namespace verdant
