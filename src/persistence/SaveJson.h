#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/GameData.h"

namespace verdant {

struct SaveJsonResult {
  std::optional<GameData> gameData;
  std::string error;  // "gardenData.plantDatas[3].level: expected a 32-bit integer"
};

// A readable JSON mirror of the save records, member by member and in the same order, for
// inspecting and repairing saves by hand. Reading it back checks every field before anything
// is built: JSON types, the ranges of the records' integer types, every member present and
// no unknown ones, and the list shapes of SaveRules.
class SaveJson {
 public:
  static nlohmann::ordered_json ToJson(const GameData& gameData);
  static SaveJsonResult FromJson(const nlohmann::ordered_json& json);
  // Parses the text of a mirror, then reads it as FromJson does. Nesting deeper than
  // MAX_DEPTH is refused before any document is built: no depth can exhaust the stack.
  static SaveJsonResult FromText(std::string_view text);

  // Deepest nesting a mirror may have; the records themselves need five levels.
  static constexpr size_t MAX_DEPTH = 32;
};

}  // namespace verdant
