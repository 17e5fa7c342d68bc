#pragma once

#include <cstdint>

namespace verdant {

// The game's clocks. Only the frame loop advances them (Engine::Step); game code reads them and
// never a system clock. Game time is scaled by timeScale; real time is not.
struct Time {
  double time = 0.0;               // seconds of game time since the scene set started
  float deltaTime = 0.0f;          // game seconds of the current frame (step * timeScale)
  float timeScale = 1.0f;          // 0 freezes routines, delayed calls and animators
  double unscaledTime = 0.0;       // seconds of real time since start
  float unscaledDeltaTime = 0.0f;  // real seconds of the current frame
  int64_t frameCount = 0;          // frames stepped so far
};

}  // namespace verdant
