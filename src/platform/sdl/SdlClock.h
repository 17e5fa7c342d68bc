#pragma once

#include <SDL.h>

#include "engine/Clock.h"

namespace verdant {

// Real time from SDL's high-resolution counter, in seconds since the clock was made.
class SdlClock : public Clock {
 public:
  SdlClock() : start_(SDL_GetPerformanceCounter()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
  double Now() const override { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_; }

 private:
  Uint64 start_;
  double frequency_;
};

}  // namespace verdant
