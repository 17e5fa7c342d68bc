#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace verdant {

// The few file-system calls a whole-file write is made of, in one place, so a test can record
// the order they come in (and fail one). Each behaves as the POSIX call of its name: -1 or false
// with errno set on failure.
class PosixFiles {
 public:
  virtual ~PosixFiles() = default;

  virtual int Open(const std::filesystem::path& path, int flags, mode_t mode) const;
  // Writes every byte (retrying short writes and interruptions).
  virtual bool WriteAll(int fd, std::string_view bytes) const;
  virtual bool Chmod(int fd, mode_t mode) const;
  virtual bool Sync(int fd) const;  // fsync
  virtual bool Close(int fd) const;
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // A second name for the file at `existing` (links in `existing` itself are followed).
  virtual bool Link(const std::filesystem::path& existing, const std::filesystem::path& name) const;
  virtual bool Unlink(const std::filesystem::path& path) const;
  // Flushes a folder's entries to disk, so a rename in it survives a power cut.
  virtual void SyncFolder(const std::filesystem::path& folder) const;

  // The real calls.
  static const PosixFiles& System();
};

}  // namespace verdant
