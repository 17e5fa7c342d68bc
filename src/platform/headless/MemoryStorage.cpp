/*
 * Keeps named byte strings in a map and gives them the rules of a file folder. Both write methods
 * make the change through Store and pass its result to Reported, so the write watcher hears of
 * refusals as well as successes; Move and Remove report nothing. Names are checked before the map
 * is touched.
 */
#include "platform/headless/MemoryStorage.h"

#include "engine/Log.h"

namespace verdant {

// `bytes` is emptied first, so it holds no old data after a failure. A file of exactly `maxBytes`
// is still read. `problem` is set only for Unreadable; Missing leaves it as it was.
Storage::ReadStatus MemoryStorage::ReadFile(std::string_view name, std::string& bytes, size_t maxBytes,
                                            std::string* problem) const {
  bytes.clear();
  if (!IsValidName(name)) {
    if (problem) *problem = "unsafe file name";
    return ReadStatus::Unreadable;
  }
  const auto it = files_.find(name);
  if (it == files_.end()) return ReadStatus::Missing;
  if (it->second.size() > maxBytes) {
    if (problem)
      *problem =
          it->first + " is " + std::to_string(it->second.size()) + " bytes, more than " + std::to_string(maxBytes);
    return ReadStatus::Unreadable;
  }
  bytes = it->second;
  return ReadStatus::Ok;
}

std::optional<std::string> MemoryStorage::Read(std::string_view name) const {
  std::string bytes;
  if (ReadFile(name, bytes) != ReadStatus::Ok) return std::nullopt;
  return bytes;
}

bool MemoryStorage::Write(std::string_view name, std::string_view bytes) const {
  return Reported(Store(name, bytes, nullptr));
}

bool MemoryStorage::WriteKeepingBackup(std::string_view name, std::string_view bytes,
                                       std::string_view backupName) const {
  // An empty backup name fails without reaching Store, and is still reported as a failed write.
  return Reported(!backupName.empty() && Store(name, bytes, &backupName));
}

bool MemoryStorage::Reported(bool written) const {
  ReportWrite(written);
  return written;
}

bool MemoryStorage::Store(std::string_view name, std::string_view bytes, const std::string_view* backupName) const {
  // A backup under the file's own name would be lost to the new bytes at once, so it is refused.
  if (!IsValidName(name) || (backupName && (!IsValidName(*backupName) || *backupName == name))) {
    Log::Error("refused to write a file with an unsafe name");
    return false;
  }
  const auto it = files_.find(name);
  // A first write has nothing to back up, so an older file under the backup name stays.
  if (it == files_.end()) {
    files_.emplace(std::string(name), std::string(bytes));
    return true;
  }
  // The file being replaced becomes the backup (the previous backup goes).
  if (backupName) files_.insert_or_assign(std::string(*backupName), it->second);
  // `it` is still valid, since inserting into a map moves no other entry. The old bytes had to be
  // copied out before this line.
  it->second.assign(bytes);
  return true;
}

bool MemoryStorage::Move(std::string_view from, std::string_view to) const {
  // Nothing is overwritten: a taken `to` fails, and so does moving a file to its own name.
  if (!IsValidName(from) || !IsValidName(to) || files_.count(to) > 0) return false;
  const auto it = files_.find(from);
  if (it == files_.end()) return false;
  // Changing the key of the extracted node renames the file without copying its bytes.
  auto node = files_.extract(it);
  node.key() = std::string(to);
  files_.insert(std::move(node));
  return true;
}

bool MemoryStorage::Exists(std::string_view name) const { return IsValidName(name) && files_.count(name) > 0; }

bool MemoryStorage::Remove(std::string_view name) const {
  return IsValidName(name) && files_.erase(std::string(name)) > 0;
}

}  // namespace verdant
