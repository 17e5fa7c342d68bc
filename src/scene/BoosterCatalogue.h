#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace verdant {

// What the booster page is built from, one entry per booster in the booster manager's order.
struct BoosterContent {
  std::string kind;        // "Watering", "Fertilizer", "Pesticide", "Scarecrow" or an added kind
  int32_t id = 0;          // written to the save file
  std::string name;        // shown after the level: "Lv1. Watering"
  std::string picture;     // icon asset
  int32_t countDown = 90;  // cooldown seconds of a timed booster
  int32_t totalClick = 5;  // Watering's starting tap rate, shown until the click bonus first changes
};

// Reads data/boosters.json: the four boosters in the fixed order Watering, Fertilizer,
// Pesticide, Scarecrow, then any further kinds the booster kinds know, with distinct kinds, ids,
// names and pictures, a cooldown for each timed one (none for the passive Scarecrow) and the
// starting tap rate of a kind that takes one (Watering). Anything else is a ContentError naming
// the file and the field.
class BoosterCatalogue {
 public:
  static constexpr const char* kFile = "boosters.json";
  static constexpr std::array<const char*, 4> kKinds = {"Watering", "Fertilizer", "Pesticide", "Scarecrow"};
  static constexpr int32_t MAX_COUNTDOWN = 24 * 60 * 60;  // seconds

  static std::vector<BoosterContent> Load(const std::string& dataFolder);
  static std::vector<BoosterContent> Parse(const nlohmann::json& document, const std::string& file = kFile);
};

}  // namespace verdant
