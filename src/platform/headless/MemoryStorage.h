#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Storage.h"

namespace verdant {

// A data folder held in memory: the same whole files under the same plain names as the disk
// folder keeps, read back exactly as written, for a simulation that plays many hours of saves
// in seconds and keeps nothing afterwards. Every write lands at once and is reported as
// written; unsafe names are refused as everywhere.
class MemoryStorage : public Storage {
 public:
  ReadStatus ReadFile(std::string_view name, std::string& bytes, size_t maxBytes = kMaxReadBytes,
                      std::string* problem = nullptr) const override;
  std::optional<std::string> Read(std::string_view name) const override;
  bool Write(std::string_view name, std::string_view bytes) const override;
  bool WriteKeepingBackup(std::string_view name, std::string_view bytes, std::string_view backupName) const override;
  bool Move(std::string_view from, std::string_view to) const override;
  bool Exists(std::string_view name) const override;
  bool Remove(std::string_view name) const override;

  // Every file by name (tests, and a tool that wants to keep what the game wrote).
  const std::map<std::string, std::string, std::less<>>& Files() const { return files_; }

 private:
  // Reports a write's outcome to the write watcher and returns it.
  bool Reported(bool written) const;
  // The write itself; with a backup name, the file it replaces is kept under that name.
  bool Store(std::string_view name, std::string_view bytes, const std::string_view* backupName) const;
  mutable std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace verdant
