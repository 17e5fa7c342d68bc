#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Storage.h"

namespace verdant {

class PosixFiles;

// The player's data folder on a POSIX file system: whole-file reads and atomic whole-file
// writes (temporary file, flushed to disk, renamed over the old one, folder flushed). File
// names are plain names inside the folder; anything with a path separator or ".." is refused.
// Reads take only regular files up to a size limit, so a planted link to a device, a pipe or a
// huge file cannot hang the game or exhaust its memory. A file that is a link is written where
// the link leads, as it is read from there (the temporary file is made beside the link's
// target, exclusively and without following links, and renamed over it; the link stays); a link
// that leads nowhere counts as a missing file. Writes never replace anything but a regular file.
class PosixStorage : public Storage {
 public:
  explicit PosixStorage(std::filesystem::path folder);

  // $XDG_DATA_HOME/verdant, else ~/.local/share/verdant, else ./verdant-data.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder_; }
  // Creates the folder if missing; false (and a log line) if it cannot.
  bool EnsureFolder() const;

  ReadStatus ReadFile(std::string_view name, std::string& bytes, size_t maxBytes = kMaxReadBytes,
                      std::string* problem = nullptr) const override;
  std::optional<std::string> Read(std::string_view name) const override;
  bool Write(std::string_view name, std::string_view bytes) const override;  // atomic
  // The file being replaced becomes the backup by a second link (copied where links are not
  // supported), made just before the rename.
  bool WriteKeepingBackup(std::string_view name, std::string_view bytes, std::string_view backupName) const override;
  bool Move(std::string_view from, std::string_view to) const override;
  bool Exists(std::string_view name) const override;
  bool Remove(std::string_view name) const override;
  std::string Describe(std::string_view name) const override { return PathOf(name).string(); }
  std::filesystem::path PathOf(std::string_view name) const;

  // For tests: called after the temporary file is written and flushed, before the rename.
  // Returning false abandons the write there, as a crash or power cut would.
  std::function<bool(const std::filesystem::path& temporary)> beforeRename;
  // For tests: the file-system calls the writes go through (not owned; the real ones by default).
  void SetFiles(const PosixFiles& files) { files_ = &files; }

 protected:
  // Every Write and WriteKeepingBackup ends here with its outcome, which this reports to the
  // write watcher and returns. A platform whose store keeps a file only later (a browser
  // syncing its folder) may override it to report the outcome once it knows.
  virtual bool Reported(bool written) const;

 private:
  // The write itself, its outcome not yet reported.
  bool WriteFile(std::string_view name, std::string_view bytes, std::string_view backupName) const;
  void KeepBackup(const std::filesystem::path& target, std::string_view name, std::string_view backupName) const;
  std::filesystem::path folder_;
  const PosixFiles* files_;
};

}  // namespace verdant
