#pragma once

#include <filesystem>
#include <string_view>

#include "platform/posix/PosixStorage.h"

namespace verdant {

// The player's data folder in a browser: the same POSIX folder code as the desktop (temporary
// file, rename, the backup kept) on the page's file system, whose folder is mounted on
// IndexedDB. The page's file system lives in memory, so every change is followed by keeping the
// folder: copied at once into localStorage and written to IndexedDB after (durable.js), so a
// reload or a closed tab, even the moment after a save, finds the last save.
class WebStorage : public PosixStorage {
 public:
  explicit WebStorage(std::filesystem::path folder) : PosixStorage(std::move(folder)) {}

  bool Write(std::string_view name, std::string_view bytes) const override;
  bool WriteKeepingBackup(std::string_view name, std::string_view bytes, std::string_view backupName) const override;
  bool Move(std::string_view from, std::string_view to) const override;
  bool Remove(std::string_view name) const override;
};

}  // namespace verdant
