#pragma once

#include <functional>
#include <string>

namespace verdant {

class GameController;

// Writes the save file from a snapshot of the live game and reads it back at start-up. The
// snapshot and the file format plug in through `writer`; with none installed nothing is
// written and SaveGame reports false, so no caller believes a save happened that did not.
class SaveSystem {
 public:
  static constexpr const char* kFileName = "gamedata.dat";

  // Saves now. Returns whether the file was written.
  static bool SaveGame(GameController& controller);

  // Installed by the persistence layer; tests install their own to observe saves.
  static inline std::function<bool(GameController&)> writer;
};

}  // namespace verdant
