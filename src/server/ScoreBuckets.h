#pragma once

#include <cstdint>

namespace verdant::server {

// Scores grouped for counting: a board's rank lookup adds up the players in every group above a
// score and counts one by one only inside the score's own group. Groups are float-like: the
// position of a score's highest bit and the 8 bits below it, so each power of two splits into
// 256 groups: a board has at most some 14,000 groups to add up, and a group holds a small share
// of the players however the scores spread (gold grows by powers).
// Group order is score order.
struct ScoreBuckets {
  static constexpr int kBits = 8;

  static int64_t Of(int64_t score) {
    if (score < (int64_t{1} << kBits)) return score < 0 ? 0 : score;
    const int top = 63 - __builtin_clzll(static_cast<uint64_t>(score));
    const int shift = top - kBits;
    return (int64_t{shift + 1} << kBits) | ((score >> shift) & ((int64_t{1} << kBits) - 1));
  }
  // The highest score in a group: one below the lowest of the next group.
  static int64_t Highest(int64_t bucket) {
    const int64_t next = bucket + 1;
    if (next < (int64_t{1} << kBits)) return bucket;
    const int shift = static_cast<int>(next >> kBits) - 1;
    const int64_t mantissa = (next & ((int64_t{1} << kBits) - 1)) | (int64_t{1} << kBits);
    if (shift + kBits >= 63) return INT64_MAX;  // the last group reaches the end of the range
    return (mantissa << shift) - 1;
  }
};

}  // namespace verdant::server
