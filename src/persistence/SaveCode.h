#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/GameData.h"
#include "persistence/Statistics.h"

namespace verdant {

// The text a player copies to move a garden between devices or keep it somewhere safe: the
// save file's bytes and the statistics, each in base64, behind a name and a version and
// followed by a CRC-32 of everything before it:
//
//   VERDANT-SAVE.1.<save, base64>.<stats.json, base64>.<crc32, 8 hex digits>
//
// Spaces and line breaks anywhere are ignored, so a code wrapped by a mail or a chat still
// reads. Decoding refuses anything that is not whole and intact, and any save or statistics
// holding a value no game could hold (the same checks as verdant-save import).
class SaveCode {
 public:
  static constexpr std::string_view PREFIX = "VERDANT-SAVE";
  static constexpr int32_t VERSION = 1;
  // Longer than the code of any save the game accepts.
  static constexpr size_t MAX_CODE_CHARS = size_t{24} << 20;

  static std::string Encode(std::string_view saveBytes, const StatisticsData& stats);

  struct Decoded {
    std::string saveBytes;
    GameData gameData;  // what saveBytes read as
    StatisticsData stats;
  };
  // The code's garden, or nullopt with `problem`: a short line for the player saying why it
  // was refused.
  static std::optional<Decoded> Decode(std::string_view code, std::string& problem);

  // Exposed for tests and the file name of an export.
  static std::string Base64(std::string_view bytes);
  static std::optional<std::string> FromBase64(std::string_view text);
  static uint32_t Crc32(std::string_view bytes);
};

}  // namespace verdant
