/*
 * Keeps a data folder for one running game through an flock on a file inside it. Acquire opens the
 * file and tries the lock without waiting; success alone stores the descriptor in fd_, and Release
 * closes it.
 */
#include "platform/posix/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace verdant {

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  // An earlier lock goes first: flock belongs to the open file, so a second open in this same
  // process would be refused by our own lock.
  Release();
  const std::filesystem::path file = folder / kFileName;
  // Never through a link: the lock file is ours, and stays empty.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    Log::Warning("cannot make the lock file " + file.string() + ": " + std::strerror(errno) +
                 "; another game on the same folder would not be noticed");
    return true;
  }
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Kept before close, which may change errno.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "Verdant is already running with the data folder " + folder.string() +
              "; close that game first, or start this one with another --data-dir";
      return false;
    }
    Log::Warning("cannot lock " + file.string() + ": " + std::strerror(why) +
                 "; another game on the same folder would not be noticed");
    return true;
  }
  fd_ = fd;
  return true;
}

}  // namespace verdant
