#include "platform/posix/PosixStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "platform/posix/PosixFiles.h"

namespace verdant {
namespace fs = std::filesystem;

namespace {
constexpr int kMaxLinkHops = 40;  // as the system's own limit on a chain of links

// Where a write under `path` lands: the path itself, or the end of the chain of links found
// there. nullopt when the chain is too long or a link cannot be read.
std::optional<fs::path> FollowLinks(const fs::path& path) {
  fs::path at = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code ec;
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) return std::nullopt;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return std::nullopt;
}
}  // namespace

PosixStorage::PosixStorage(fs::path folder) : folder_(std::move(folder)), files_(&PosixFiles::System()) {}

fs::path PosixStorage::DefaultFolder() {
  // A relative XDG_DATA_HOME is ignored, as the data folder would then depend on where the game
  // was started. Without a usable value here or in HOME, the current folder is used.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "verdant";
  }
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "verdant";
  return fs::current_path() / "verdant-data";
}

fs::path PosixStorage::PathOf(std::string_view name) const { return folder_ / fs::path(std::string(name)); }

bool PosixStorage::EnsureFolder() const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    Log::Error("cannot create the data folder " + folder_.string() + ": " + ec.message());
    return false;
  }
  return true;
}

Storage::ReadStatus PosixStorage::ReadFile(std::string_view name, std::string& bytes, size_t maxBytes,
                                           std::string* problem) const {
  bytes.clear();
  auto unreadable = [&](const std::string& why) {
    if (problem) *problem = why;
    return ReadStatus::Unreadable;
  };
  if (!IsValidName(name)) return unreadable("unsafe file name");
  const fs::path path = PathOf(name);
  // Non-blocking, so a pipe planted under the name cannot stall the game in open().
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    // A link that leads nowhere is as good as no file: the next save creates what it names.
    if (error == ENOENT) return ReadStatus::Missing;
    return unreadable(path.string() + ": " + std::strerror(error));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return unreadable(path.string() + " is not a regular file");
  }
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return unreadable(path.string() + " is " + std::to_string(info.st_size) + " bytes, more than " +
                      std::to_string(maxBytes));
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  char extra = 0;
  while (true) {
    // One byte beyond the size seen, to notice a file that grew past the limit meanwhile.
    char* into = done < bytes.size() ? bytes.data() + done : &extra;
    const size_t want = done < bytes.size() ? bytes.size() - done : 1;
    const ssize_t n = ::read(fd, into, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      bytes.clear();
      return unreadable(path.string() + ": " + std::strerror(error));
    }
    if (n == 0) break;
    if (into == &extra) {
      if (bytes.size() >= maxBytes) {
        ::close(fd);
        bytes.clear();
        return unreadable(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
      }
      bytes.push_back(extra);
      ++done;
      continue;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);  // the file shrank while being read
  return ReadStatus::Ok;
}

std::optional<std::string> PosixStorage::Read(std::string_view name) const {
  std::string bytes;
  // Missing and unreadable files both come back as nullopt; callers who need the difference use
  // ReadFile.
  if (ReadFile(name, bytes) != ReadStatus::Ok) return std::nullopt;
  return bytes;
}

bool PosixStorage::Exists(std::string_view name) const {
  std::error_code ec;
  return IsValidName(name) && fs::is_regular_file(PathOf(name), ec);
}

bool PosixStorage::Remove(std::string_view name) const {
  std::error_code ec;
  return IsValidName(name) && fs::remove(PathOf(name), ec);
}

bool PosixStorage::Write(std::string_view name, std::string_view bytes) const {
  return Reported(WriteFile(name, bytes, {}));
}

bool PosixStorage::WriteKeepingBackup(std::string_view name, std::string_view bytes,
                                      std::string_view backupName) const {
  return Reported(!backupName.empty() && WriteFile(name, bytes, backupName));
}

bool PosixStorage::Reported(bool written) const {
  ReportWrite(written);
  return written;
}

bool PosixStorage::WriteFile(std::string_view name, std::string_view bytes, std::string_view backupName) const {
  if (!IsValidName(name) || (!backupName.empty() && (!IsValidName(backupName) || backupName == name))) {
    Log::Error("refused to write a file with an unsafe name");
    return false;
  }
  if (!EnsureFolder()) return false;
  // A file the player linked elsewhere is written where the link leads, as it is read from
  // there; the link itself stays.
  const std::optional<fs::path> resolved = FollowLinks(PathOf(name));
  if (!resolved) {
    Log::Error("refused to write " + PathOf(name).string() + ": its chain of links cannot be followed");
    return false;
  }
  const fs::path& target = *resolved;
  struct stat existing {};
  const bool replacing = ::lstat(target.c_str(), &existing) == 0;
  if (!replacing && errno != ENOENT) {
    Log::Error("cannot write " + target.string() + ": " + std::strerror(errno));
    return false;
  }
  if (replacing && !S_ISREG(existing.st_mode)) {
    Log::Error("refused to write " + target.string() + ": it is not a regular file");
    return false;
  }
  fs::path temp = target;
  temp += ".tmp";
  // Created afresh beside the target, never through a link: whatever is found under the
  // temporary name (the leftover of an interrupted write, or a planted link) is removed, not
  // written through.
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const PosixFiles& files = *files_;
  int fd = files.Open(temp, kCreate, 0600);
  if (fd < 0 && errno == EEXIST && files.Unlink(temp)) fd = files.Open(temp, kCreate, 0600);
  if (fd < 0) {
    Log::Error("cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = !replacing || files.Chmod(fd, existing.st_mode & 0777);
  ok = ok && files.WriteAll(fd, bytes) && files.Sync(fd);
  const int error = errno;
  ok = files.Close(fd) && ok;
  if (!ok) {
    Log::Error("writing " + temp.string() + " failed: " + std::strerror(error));
    files.Unlink(temp);
    return false;
  }
  if (beforeRename && !beforeRename(temp)) return false;
  if (replacing && !backupName.empty()) KeepBackup(target, name, backupName);
  if (!files.Rename(temp, target)) {
    Log::Error("cannot replace " + target.string() + ": " + std::strerror(errno));
    files.Unlink(temp);
    return false;
  }
  files.SyncFolder(target.parent_path());
  return true;
}

void PosixStorage::KeepBackup(const fs::path& target, std::string_view name, std::string_view backupName) const {
  // A second name for the file about to be replaced: the rename that follows gives `target` a
  // new file and leaves this one to the backup. Made under a temporary name and renamed, so the
  // old backup stays whole until the new one is in place. Copied where links are not supported
  // (or the file lies on another disk).
  const PosixFiles& files = *files_;
  const fs::path backup = PathOf(backupName);
  fs::path temp = backup;
  temp += ".tmp";
  files.Unlink(temp);
  if (files.Link(target, temp)) {
    if (files.Rename(temp, backup)) return;
    files.Unlink(temp);
  }
  std::string bytes;
  if (ReadFile(name, bytes) != ReadStatus::Ok || !WriteFile(backupName, bytes, {})) {
    Log::Warning("could not keep " + backup.string() + " as a backup");
  }
}

bool PosixStorage::Move(std::string_view from, std::string_view to) const {
  if (!IsValidName(from) || !IsValidName(to)) return false;
  struct stat existing {};
  if (::lstat(PathOf(to).c_str(), &existing) == 0) return false;
  if (!files_->Rename(PathOf(from), PathOf(to))) return false;
  files_->SyncFolder(folder_);
  return true;
}

}  // namespace verdant
