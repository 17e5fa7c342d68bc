#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace verdant {

// The player's data folder as the platform keeps it: whole files by plain name, read whole and
// written atomically (a reader sees the old file or the new one, never a mix). The desktop keeps
// them in a folder of the file system; another platform may keep them elsewhere. Names are
// plain names; anything with a path separator or ".." is refused by every implementation.
class Storage {
 public:
  virtual ~Storage() = default;

  // Larger than any file the game writes.
  static constexpr size_t kMaxReadBytes = size_t{16} << 20;

  enum class ReadStatus { Ok, Missing, Unreadable };
  // Reads a whole file of at most maxBytes into `bytes`. Missing: nothing under the name.
  // Unreadable: something is there but cannot be read (no permission, not a plain file, larger
  // than maxBytes, an I/O error); `problem` then says what. A platform whose store can tell
  // these apart overrides this; the default asks Read and Exists.
  virtual ReadStatus ReadFile(std::string_view name, std::string& bytes, size_t maxBytes = kMaxReadBytes,
                              std::string* problem = nullptr) const {
    std::optional<std::string> got = Read(name);
    if (got && got->size() <= maxBytes) {
      bytes = std::move(*got);
      return ReadStatus::Ok;
    }
    if (!got && !Exists(name)) return ReadStatus::Missing;
    if (problem) *problem = Describe(name) + (got ? " is larger than any file of the game" : " cannot be read");
    return ReadStatus::Unreadable;
  }
  // The whole file, or nullopt when it is missing or cannot be read.
  virtual std::optional<std::string> Read(std::string_view name) const = 0;
  // Replaces the file atomically. False (and a log line) when it cannot.
  virtual bool Write(std::string_view name, std::string_view bytes) const = 0;
  virtual bool Exists(std::string_view name) const = 0;
  virtual bool Remove(std::string_view name) const = 0;
  // Write, keeping the file being replaced under backupName first (the previous backup goes),
  // so the backup is always the last complete file before this one.
  virtual bool WriteKeepingBackup(std::string_view name, std::string_view bytes, std::string_view backupName) const {
    if (Exists(name) && !Copy(name, backupName)) return false;
    return Write(name, bytes);
  }
  // Renames a file; refuses to replace an existing `to`.
  virtual bool Move(std::string_view from, std::string_view to) const {
    if (Exists(to)) return false;
    std::optional<std::string> bytes = Read(from);
    return bytes && Write(to, *bytes) && Remove(from);
  }
  // Where the file is, for messages to the player (a path on the desktop).
  virtual std::string Describe(std::string_view name) const { return std::string(name); }

  // Copies one file over another atomically (e.g. keeping the previous save as a backup).
  bool Copy(std::string_view from, std::string_view to) const {
    std::optional<std::string> bytes = Read(from);
    return bytes && Write(to, *bytes);
  }

  // Whether the player's files are being kept. Every Write and WriteKeepingBackup reports its
  // outcome here, and so does the game when it refuses a save; a platform whose store can lose
  // a write after it returned (a browser's store cleared under the open page) reports that
  // failure as well. The game watches it to tell the player when progress is not being kept.
  // One watcher at a time, set and cleared by its owner.
  using WriteWatcher = std::function<void(bool written)>;
  void SetWriteWatcher(const void* owner, WriteWatcher watcher) {
    watcherOwner_ = owner;
    watcher_ = std::move(watcher);
  }
  void ClearWriteWatcher(const void* owner) {
    if (watcherOwner_ != owner) return;  // a newer owner took over
    watcherOwner_ = nullptr;
    watcher_ = nullptr;
  }
  void ReportWrite(bool written) const {
    if (watcher_) watcher_(written);
  }

  static bool IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
  }

 private:
  const void* watcherOwner_ = nullptr;
  WriteWatcher watcher_;
};

}  // namespace verdant
