#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimationCurve.h"

namespace verdant {

// What the lucky wheel is built from.
struct WheelContent {
  float timeRate = 5.0f;             // seconds of spinning per extra turn
  std::vector<int32_t> prize;        // per sector; the multiplier of sectors 0 to 4
  std::vector<int32_t> prizeChance;  // per sector, percent
  std::vector<AnimationCurve> curves;
};

// Reads data/wheel.json: the seconds per turn, the sectors in wheel order (six to twelve, the
// sixth the ruby jackpot; each multiplier sector's prize at least 1; chances of 0 to 100 whose
// sum is 1 to 100) and at least one spin curve, each a list of [time, value, inTangent,
// outTangent] keys in rising time from (0, 0) to (1, 1). Anything else is a ContentError naming
// the file and the field.
class WheelCatalogue {
 public:
  static constexpr const char* kFile = "wheel.json";
  static constexpr size_t MIN_SECTORS = 6;
  static constexpr size_t MAX_SECTORS = 12;
  static constexpr int32_t MAX_MULTIPLIER = 1000;

  static WheelContent Load(const std::string& dataFolder);
  static WheelContent Parse(const nlohmann::json& document, const std::string& file = kFile);
};

}  // namespace verdant
