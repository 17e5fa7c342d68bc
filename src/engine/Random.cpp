/*
 * Steps a 64-bit linear congruential state once per draw and scrambles the old state into 32 bits,
 * which the range methods scale.
 */
#include "engine/Random.h"

namespace verdant {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // An odd increment gives the full 2^64 period; the seed's top bit, shifted out here, still
  // enters through state_.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // When rot is 0 the mask turns an undefined shift by 32 into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Random::Range(int32_t low, int32_t high) {
  if (high <= low) return low;
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(high) - static_cast<int64_t>(low));
  // Lemire's unbiased bounded draw; span fits in 32 bits.
  const auto bound = static_cast<uint32_t>(span);
  uint64_t m = static_cast<uint64_t>(NextU32()) * bound;
  auto l = static_cast<uint32_t>(m);
  if (l < bound) {
    // 2^32 mod bound: for bound 10 this is 6, so low words 0 to 5 are redrawn, keeping results
    // equally likely.
    const uint32_t t = (0u - bound) % bound;
    while (l < t) {
      m = static_cast<uint64_t>(NextU32()) * bound;
      l = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(low) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float low, float high) {
  const float t = Value();
  float v = low + (high - low) * t;
  // Rounding can carry v just past high; reversed bounds skip the clamp.
  if (v > high && high >= low) v = high;
  return v;
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

}  // namespace verdant
