#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/GameData.h"

namespace verdant {

class GameController;
class Storage;
struct StatisticsData;

// Writes the save file from a snapshot of the live game and reads it back at start-up.
//
// A save is built in memory first and written to a temporary file, flushed and renamed over
// gamedata.dat, so a crash or power cut leaves the old file or the new one, never a mix; the
// file it replaces is kept as gamedata.dat.bak. Loading takes the save file, else the backup
// (the player is told), else starts a new game. A damaged file is never overwritten: before
// anything writes, it is moved aside under a name with the time it was found.
class SaveSystem {
 public:
  static constexpr const char* kFileName = "gamedata.dat";
  static constexpr const char* kBackupName = "gamedata.dat.bak";
  // Far above any real save (a 200-row garden with full inventories is under 60 KB); a larger
  // file is not read at all.
  static constexpr size_t MAX_SAVE_BYTES = size_t{16} << 20;

  // What the last LoadGame found.
  enum class LoadSource {
    NoFile,    // a first start: new game
    SaveFile,  // the save file
    Backup,    // the save file was missing or damaged; the backup was loaded
    Damaged,   // neither could be read: new game, the damaged files set aside
  };

  // The data folder followed by "/gamedata.dat"; set when a folder is first used.
  static inline std::string path;

  // Saves now, unless the game has not finished loading. Returns whether the file was written;
  // a failure is logged and the next save tries again.
  static bool SaveGame(GameController& gameController);
  // The saved game, or nullopt for a new game.
  static std::optional<GameData> LoadGame();

  // A new game the player asked for: the save file and its backup are set aside, kept under
  // their names followed by ".before-new-game-" and the UTC time, until the player deletes
  // them. False when the save file is there and cannot be moved (nothing was changed then).
  static bool SetAsideForNewGame();

  static LoadSource LastLoadSource() { return lastSource_; }
  static constexpr const char* IMPORTED_NOTICE = "Garden imported: the one before is kept aside";
  // The one-line notice the player should see about the last load, or empty.
  static std::string LoadNotice();

  // The live game as save-file bytes (what a save would write now); nullopt until it has loaded.
  static std::optional<std::string> CurrentBytes(GameController& gameController);
  // Makes `bytes` the save file: they must read as a save; the file they replace is kept as
  // gamedata.dat.before-restore-<UTC time>. From then until the next LoadGame nothing saves, so
  // the garden still running cannot write over the restored one. False with `problem` (a short
  // line for the player) when nothing was replaced.
  static bool ReplaceWith(std::string_view bytes, std::string& problem);
  // The same for a garden the player imports, with its statistics: refused unless the bytes
  // read as a save holding only values a game could hold; the save file and stats.json it
  // replaces are kept as gamedata.dat.before-import-<UTC time> and stats.json.before-import-<UTC time>.
  static bool ImportGame(std::string_view bytes, const StatisticsData& stats, std::string& problem);

  // Called after every attempted save with whether it was written (tests watch saves with it).
  static inline std::function<void(bool written)> onSaved;

  // Moves a file out of the way under its name, `tag` and the time, saying so in one log line
  // ("NAME WHY and was kept as ..."); false if it stays where a save would overwrite it.
  static bool SetAside(const Storage& storage, const std::string& name, const char* tag, const std::string& why);
  // The time now as it goes into the names of files set aside: "20261231T190500Z".
  static std::string UtcStamp();

 private:
  static Storage* CurrentStorage();
  // Keeps the save (and stats.json when statsText is given) under their names, `tag` and the
  // time, then writes the new ones; `what` names the action in messages.
  static bool Replace(const Storage& storage, std::string_view bytes, const std::string* statsText, const char* tag,
                      const char* what, std::string& problem);

  static inline LoadSource lastSource_ = LoadSource::NoFile;
  // A damaged file could not be moved aside: saving would destroy it, so no save is made.
  static inline bool keepOffDamagedFile_ = false;
  // A restored save waits to be loaded: the running game must not overwrite it.
  static inline bool restoring_ = false;
  // An imported garden waits to be loaded, and the last load was that garden.
  static inline bool imported_ = false;
  static inline bool importLoaded_ = false;
  // The last load found no save file at all (not a damaged one) beside a backup.
  static inline bool saveWasMissing_ = false;
};

}  // namespace verdant
