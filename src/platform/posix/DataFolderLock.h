#pragma once

#include <filesystem>
#include <string>

namespace verdant {

// One game at a time in a data folder: an advisory lock (flock) on a small file in the folder,
// held while the game runs. A second game on the same folder would save a game built from the
// files as they were when it started over the first one's progress, so it is refused before it
// writes anything. The system drops the lock when the process ends, however it ends, so a crash
// never leaves the folder locked. Owns the lock file's descriptor.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "verdant.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the folder's lock (the folder must exist). False, with a message for the player that
  // names the folder, when another game holds it. A lock file that cannot be made at all (a
  // read-only folder, something planted under its name) does not stop the game, which could not
  // save there either and says so when it tries: true, with a log line.
  bool Acquire(const std::filesystem::path& folder, std::string& error);
  // Lets the lock go (also done when destroyed).
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace verdant
