/*
 * Passes the steps of a file write to the POSIX calls one for one, with no state of its own, so
 * System() can share a single instance.
 */
#include "platform/posix/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace verdant {
namespace fs = std::filesystem;

int PosixFiles::Open(const fs::path& path, int flags, mode_t mode) const { return ::open(path.c_str(), flags, mode); }

bool PosixFiles::WriteAll(int fd, std::string_view bytes) const {
  const char* p = bytes.data();
  size_t left = bytes.size();
  // write may take fewer bytes than asked: if 4 of 10 are taken, p moves on by 4 and left becomes
  // 6. Empty input returns true without a call.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool PosixFiles::Chmod(int fd, mode_t mode) const { return ::fchmod(fd, mode) == 0; }

bool PosixFiles::Sync(int fd) const { return ::fsync(fd) == 0; }

bool PosixFiles::Close(int fd) const { return ::close(fd) == 0; }

bool PosixFiles::Rename(const fs::path& from, const fs::path& to) const {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFiles::Link(const fs::path& existing, const fs::path& name) const {
  // The flag makes the new name lead to the file behind a symbolic link, not to the link itself.
  return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool PosixFiles::Unlink(const fs::path& path) const { return ::unlink(path.c_str()) == 0; }

void PosixFiles::SyncFolder(const fs::path& folder) const {
  // Best effort: a failure here is not reported to the caller.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

const PosixFiles& PosixFiles::System() {
  static const PosixFiles files;
  return files;
}

}  // namespace verdant
