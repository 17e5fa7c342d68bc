#include "platform/posix/PosixStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace verdant {
namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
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

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
}  // namespace

PosixStorage::PosixStorage(fs::path folder) : folder_(std::move(folder)) {}

fs::path PosixStorage::DefaultFolder() {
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

std::optional<std::string> PosixStorage::Read(std::string_view name) const {
  if (!IsValidName(name)) return std::nullopt;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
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
  if (!IsValidName(name)) {
    Log::Error("refused to write a file with an unsafe name");
    return false;
  }
  if (!EnsureFolder()) return false;
  const fs::path target = PathOf(name);
  fs::path temp = target;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    Log::Error("writing " + temp.string() + " failed: " + std::strerror(errno));
    std::error_code ec;
    fs::remove(temp, ec);
    return false;
  }
  if (beforeRename && !beforeRename(temp)) return false;
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    Log::Error("cannot replace " + target.string() + ": " + std::strerror(errno));
    std::error_code ec;
    fs::remove(temp, ec);
    return false;
  }
  SyncFolder(folder_);
  return true;
}

}  // namespace verdant
