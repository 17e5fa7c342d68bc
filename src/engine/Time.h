#pragma once

#include <cstdint>

namespace verdant {

// Why game time is held still. Each reason is held and released on its own, so an advertisement
// closing never undoes a freeze that something else asked for.
enum class PauseReason { Advertisement, DebugFreeze };

// The game's clocks. Only the frame loop advances them (Engine::Step); game code reads them and
// never a system clock. Game time is scaled by timeScale; real time is not.
struct Time {
  double time = 0.0;               // seconds of game time since the scene set started
  float deltaTime = 0.0f;          // game seconds of the current frame (step * EffectiveScale())
  float timeScale = 1.0f;          // the chosen speed of game time; 0 freezes it as a pause does
  double unscaledTime = 0.0;       // seconds of real time since start
  float unscaledDeltaTime = 0.0f;  // real seconds of the current frame
  int64_t frameCount = 0;          // frames stepped so far

  // Holds game time still for `reason` until Resume(reason). Holding a reason twice is the same
  // as once; releasing a reason that is not held does nothing.
  void Pause(PauseReason reason) { pauseReasons_ |= Bit(reason); }
  void Resume(PauseReason reason) { pauseReasons_ &= ~Bit(reason); }
  bool IsPaused() const { return pauseReasons_ != 0; }
  bool IsPausedFor(PauseReason reason) const { return (pauseReasons_ & Bit(reason)) != 0; }
  // The scale the frame loop applies: 0 while any reason is held, else timeScale.
  float EffectiveScale() const { return IsPaused() ? 0.0f : timeScale; }

 private:
  static uint32_t Bit(PauseReason reason) { return 1u << static_cast<uint32_t>(reason); }
  uint32_t pauseReasons_ = 0;  // one bit per held reason
};

}  // namespace verdant
