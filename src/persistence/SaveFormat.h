#pragma once

#include <string>
#include <string_view>

#include "persistence/GameData.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveError.h"

namespace verdant {

// The save file's format: one .NET Remoting Binary Format stream rooted in GameData, with the
// record classes carried under their plain names in one library and lists as the standard
// generic list. Bytes in, bytes out; nothing here touches files.
class SaveFormat {
 public:
  // The stream for a save. Never fails.
  static std::string Write(const GameData& gameData, const SaveWriteOptions& options = {});

  // Decodes a save, refusing anything but a well-formed stream of the save classes whose lists
  // have the shape the game writes (SaveRules). Errors name the field and the byte offset.
  static SaveResult<GameData> Read(std::string_view bytes);

  // The same for a stream rooted in any one record class, without the GameData shape rules.
  template <class Record>
  static std::string WriteRecord(const Record& root, const SaveWriteOptions& options = {});
  template <class Record>
  static SaveResult<Record> ReadRecord(std::string_view bytes);
};

}  // namespace verdant
