#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace verdant {

// The player's data folder: whole-file reads and atomic whole-file writes (temporary file,
// flushed to disk, renamed over the old one, folder flushed). File names are plain names inside
// the folder; anything with a path separator or ".." is refused. Reads take only regular files
// up to a size limit, so a planted link to a device, a pipe or a huge file cannot hang the game
// or exhaust its memory; writes never follow a link and never replace anything but a regular file.
class Storage {
 public:
  explicit Storage(std::filesystem::path folder);

  // $XDG_DATA_HOME/verdant, else ~/.local/share/verdant, else ./verdant-data.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& Folder() const { return folder_; }
  // Creates the folder if missing; false (and a log line) if it cannot.
  bool EnsureFolder() const;

  // Larger than any file the game writes.
  static constexpr size_t kMaxReadBytes = size_t{16} << 20;

  enum class ReadStatus { Ok, Missing, Unreadable };
  // Reads a whole regular file of at most maxBytes into `bytes`. Missing: no such name at all.
  // Unreadable: something is there but it cannot be read (no permission, a folder, a device or
  // pipe, larger than maxBytes, an I/O error); `problem` then says what.
  ReadStatus ReadFile(std::string_view name, std::string& bytes, size_t maxBytes = kMaxReadBytes,
                      std::string* problem = nullptr) const;
  // The file's bytes, or nullopt if ReadFile gives anything but Ok.
  std::optional<std::string> Read(std::string_view name, size_t maxBytes = kMaxReadBytes) const;
  // Atomic. With a backupName, the file being replaced is first kept under that name (the
  // previous backup goes), so the backup is always the last complete file before this one.
  bool Write(std::string_view name, std::string_view bytes, std::string_view backupName = {}) const;
  bool Exists(std::string_view name) const;
  bool Remove(std::string_view name) const;
  // Copies one file over another atomically (e.g. keeping the previous save as a backup).
  bool Copy(std::string_view from, std::string_view to) const;
  // Renames a file within the folder; refuses to replace an existing `to`.
  bool Move(std::string_view from, std::string_view to) const;
  std::filesystem::path PathOf(std::string_view name) const;
  static bool IsValidName(std::string_view name);

  // For tests: called after the temporary file is written and flushed, before the rename.
  // Returning false abandons the write there, as a crash or power cut would.
  std::function<bool(const std::filesystem::path& temporary)> beforeRename;

 private:
  void KeepBackup(std::string_view name, std::string_view backupName) const;
  std::filesystem::path folder_;
};

}  // namespace verdant
