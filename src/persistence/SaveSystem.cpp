/*
 * Writes the running game to the save file, loads it back with the backup as fallback, and
 * replaces it with bytes from elsewhere. LoadGame picks the file that counts and leaves the
 * outcome in flags that SaveGame and LoadNotice consult later. Once Replace has put new bytes on
 * disk, SaveGame writes nothing until the next LoadGame, so the garden still running cannot
 * overwrite the one waiting to be loaded. Damaged files are moved, and replaced saves copied, to
 * time-stamped names.
 */
#include "persistence/SaveSystem.h"

#include <ctime>
#include <utility>

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveRules.h"
#include "persistence/Statistics.h"

namespace verdant {

namespace {

// gameData is set only when the file was both read and parsed; in every other case status tells a
// missing file from one that exists but is of no use.
struct FileRead {
  Storage::ReadStatus status = Storage::ReadStatus::Missing;
  std::optional<GameData> gameData;
  std::string problem;  // why an existing file could not be used
};

// A file that reads well but does not parse is turned into Unreadable too, so LoadGame handles a
// failed read and broken contents the same way.
FileRead ReadSave(const Storage& storage, const char* name) {
  FileRead r;
  std::string bytes;
  r.status = storage.ReadFile(name, bytes, SaveSystem::MAX_SAVE_BYTES, &r.problem);
  if (r.status != Storage::ReadStatus::Ok) return r;
  SaveResult<GameData> read = SaveFormat::Read(bytes);
  if (!read.Ok()) {
    r.status = Storage::ReadStatus::Unreadable;
    r.problem = read.error.ToString();
    return r;
  }
  r.gameData = std::move(read.value);
  return r;
}

constexpr const char* kDamagedTag = ".damaged-";
constexpr const char* kDamagedWhy = "could not be read";

}  // namespace

// The result is 16 characters for a four-digit year, without colons, and sorts by time as text. It
// is only exact to the second, which is why the callers add a counter when a name is taken.
std::string SaveSystem::UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Looks the storage up afresh on each call and refreshes path along the way. Without an engine or
// storage it returns null and path keeps its earlier value.
Storage* SaveSystem::CurrentStorage() {
  Engine* engine = Engine::Current();
  Storage* storage = engine ? engine->storage : nullptr;
  if (storage) path = storage->Describe(kFileName);
  return storage;
}

// The conditions are tested in order, and the first that holds decides. onSaved is called on every
// path, with false for a skipped save as well as a failed one. The result speaks for the save file
// alone: statistics that fail to write are logged and leave it true.
bool SaveSystem::SaveGame(GameController& gameController) {
  bool written = false;
  Storage* storage = CurrentStorage();
  if (!gameController.IsLoaded()) {
    // Nothing to save yet: a snapshot now would replace the player's game with an empty one.
    Log::Info("not saving: the game has not finished loading");
  } else if (restoring_) {
    Log::Info("not saving: a restored save waits to be loaded");
  } else if (keepOffDamagedFile_) {
    Log::Warning("not saving: a damaged save file could not be moved aside and would be overwritten");
    // Unlike the two skips above, this one is reported as a failed write, since the player's
    // progress is not being kept.
    if (storage) storage->ReportWrite(false);
  } else if (storage) {
    const std::string bytes = SaveFormat::Write(GameData::From(gameController.Managers()));
    written = storage->WriteKeepingBackup(kFileName, bytes, kBackupName);
    if (!written) Log::Warning("the game could not be saved; the next save will try again");
    // The statistics go with every save, so the two always describe the same garden.
    if (written && Statistics::Current() && !Statistics::Current()->Write(*storage)) {
      Log::Warning("the statistics could not be saved; the next save will try again");
    }
  }
  if (onSaved) onSaved(written);
  return written;
}

// Tries the plain stamped name, then the endings "-1" to "-99", 100 attempts in all, and stops at
// the first move that succeeds. False means none did, so the caller must treat the file as still
// in place.
bool SaveSystem::SetAside(const Storage& storage, const std::string& name, const char* tag, const std::string& why) {
  const std::string base = name + tag + UtcStamp();
  for (int n = 0; n < 100; ++n) {
    const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
    if (storage.Move(name, aside)) {
      Log::Warning(name + " " + why + " and was kept as " + aside);
      return true;
    }
  }
  Log::Error(name + " " + why + " and could not be moved aside");
  return false;
}

// Gives the bytes SaveGame would write, without touching storage. Before loading has finished
// there is no game to describe, hence nullopt.
std::optional<std::string> SaveSystem::CurrentBytes(GameController& gameController) {
  if (!gameController.IsLoaded()) return std::nullopt;
  return SaveFormat::Write(GameData::From(gameController.Managers()));
}

// The bytes are parsed before any file is touched. The null statistics text makes Replace leave
// the statistics file as it is, neither copied nor overwritten.
bool SaveSystem::ReplaceWith(std::string_view bytes, std::string& problem) {
  Storage* storage = CurrentStorage();
  if (!storage) {
    problem = "The garden could not be replaced";
    return false;
  }
  if (!SaveFormat::Read(bytes).Ok()) {
    problem = "The cloud's save could not be read: nothing was replaced";
    return false;
  }
  return Replace(*storage, bytes, nullptr, ".before-restore-", "restore", problem);
}

// Holds the garden to CheckValues, not just to a readable format, before anything changes. The
// order of the tests matters: read.value is only used once Ok has passed. imported_ is set after
// the replacement succeeded, for the next LoadGame to pick up.
bool SaveSystem::ImportGame(std::string_view bytes, const StatisticsData& stats, std::string& problem) {
  Storage* storage = CurrentStorage();
  const SaveResult<GameData> read = SaveFormat::Read(bytes);
  if (!storage || !read.Ok() || SaveRules::CheckValues(*read.value)) {
    problem = "This code's garden cannot be imported: nothing was changed";
    return false;
  }
  const std::string statsText = stats.ToJson();
  if (!Replace(*storage, bytes, &statsText, ".before-import-", "import", problem)) return false;
  imported_ = true;
  return true;
}

bool SaveSystem::Replace(const Storage& storage, std::string_view bytes, const std::string* statsText, const char* tag,
                         const char* what, std::string& problem) {
  // Both files are kept under one time, so the garden and its statistics stay a pair.
  const std::string stamp = UtcStamp();
  std::string suffix = tag + stamp;
  // Looks for one ending free for both files: if either name is taken, both move on to "-1", and
  // so on up to "-99". Should that be taken as well, keep refuses below.
  for (int n = 1; n < 100 && (storage.Exists(kFileName + suffix) || storage.Exists(Statistics::kFileName + suffix));
       ++n) {
    suffix = tag + stamp + "-" + std::to_string(n);
  }
  // A file that does not exist counts as kept, so a first garden can be put in place. Copying
  // leaves the original where it is until the new bytes are written.
  const auto keep = [&](const std::string& name) {
    if (!storage.Exists(name)) return true;
    return !storage.Exists(name + suffix) && storage.Copy(name, name + suffix);
  };
  if (!keep(kFileName) || (statsText && !keep(Statistics::kFileName))) {
    problem = "The garden could not be set aside: nothing was replaced";
    return false;
  }
  if (storage.Exists(kFileName))
    Log::Info(std::string("the garden before the ") + what + " is kept as " + kFileName + suffix);
  if (!storage.Write(kFileName, bytes)) {
    problem = std::string("The ") + what + "ed save could not be written: nothing was replaced";
    return false;
  }
  // The save has already been replaced at this point, so a failure here is only logged and the
  // replacement still counts as done.
  if (statsText && !storage.Write(Statistics::kFileName, *statsText)) {
    Log::Warning(std::string("the statistics of the ") + what + "ed garden could not be written");
  }
  // Set only after the save was written; a failure before this leaves normal saving on.
  restoring_ = true;
  return true;
}

// A save that does not exist counts as set aside. If an existing one cannot be moved, the backup
// is left alone and the result is false.
bool SaveSystem::SetAsideForNewGame() {
  Storage* storage = CurrentStorage();
  if (!storage) return false;
  constexpr const char* kTag = ".before-new-game-";
  constexpr const char* kWhy = "was the game before a new one";
  if (storage->Exists(kFileName) && !SetAside(*storage, kFileName, kTag, kWhy)) return false;
  // The backup goes too: it would otherwise bring the old game back should the new save be lost.
  if (storage->Exists(kBackupName)) SetAside(*storage, kBackupName, kTag, kWhy);
  return true;
}

// Clears the outcome of the previous load first, so every early return leaves flags that belong to
// this one. Nullopt means there is no game to load; lastSource_ then tells a first start, NoFile,
// from files that could not be used, Damaged.
std::optional<GameData> SaveSystem::LoadGame() {
  // The mark is used up by this load whatever happens. It reaches importLoaded_ only if the save
  // file itself loads, so falling back to the backup shows the backup's notice instead.
  const bool imported = std::exchange(imported_, false);
  importLoaded_ = false;
  restoring_ = false;
  lastSource_ = LoadSource::NoFile;
  keepOffDamagedFile_ = false;
  saveWasMissing_ = false;
  Storage* storage = CurrentStorage();
  if (!storage) return std::nullopt;
  using Status = Storage::ReadStatus;

  FileRead main = ReadSave(*storage, kFileName);
  if (main.gameData) {
    lastSource_ = LoadSource::SaveFile;
    importLoaded_ = imported;
    return std::move(main.gameData);
  }
  FileRead backup = ReadSave(*storage, kBackupName);
  if (main.status == Status::Missing && backup.status == Status::Missing) return std::nullopt;
  // Remembered for LoadNotice, which words a restored backup differently when the save was gone
  // than when it was damaged.
  saveWasMissing_ = main.status == Status::Missing;

  if (main.status == Status::Unreadable) {
    Log::Warning(std::string(kFileName) + " is damaged: " + main.problem);
    // Kept, and out of the way of the next save, which would otherwise make it the backup.
    if (!SetAside(*storage, kFileName, kDamagedTag, kDamagedWhy)) keepOffDamagedFile_ = true;
  }
  if (backup.gameData) {
    Log::Info(std::string("loaded the backup ") + kBackupName);
    lastSource_ = LoadSource::Backup;
    return std::move(backup.gameData);
  }
  if (backup.status == Status::Unreadable) {
    Log::Warning(std::string(kBackupName) + " is damaged: " + backup.problem);
    // A damaged backup that stays in place also stops saving, even if the main file was moved.
    if (!SetAside(*storage, kBackupName, kDamagedTag, kDamagedWhy)) keepOffDamagedFile_ = true;
  }
  lastSource_ = LoadSource::Damaged;
  return std::nullopt;
}

// An empty string means there is nothing to tell the player: an ordinary load or a start without
// any save.
std::string SaveSystem::LoadNotice() {
  switch (lastSource_) {
    case LoadSource::Backup:
      return saveWasMissing_ ? "The save was missing: the previous save was restored"
                             : "The save could not be read: the previous save was restored";
    case LoadSource::Damaged: return "The save could not be read: a new game was started";
    case LoadSource::SaveFile:
      if (importLoaded_) return IMPORTED_NOTICE;
      break;
    case LoadSource::NoFile: break;
  }
  return {};
}

}  // namespace verdant
