#pragma once

#include <cstdint>

namespace verdant {

// Seedable pseudo-random source (PCG32). Integer draws include the low bound and exclude the
// high one; float draws include both bounds. Same sequence on every platform for a given seed.
class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [low, high); returns low when high <= low.
  int32_t Range(int32_t low, int32_t high);
  // [low, high], both inclusive.
  float Range(float low, float high);
  // [0, 1], inclusive.
  float Value();

  // The process-wide source the game draws from: a fixed seed until the app seeds it at start
  // (tests and scripted runs keep or set their own).
  static Random& Shared();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace verdant
