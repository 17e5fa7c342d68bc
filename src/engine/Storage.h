#pragma once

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

  // The whole file, or nullopt when it is missing or cannot be read.
  virtual std::optional<std::string> Read(std::string_view name) const = 0;
  // Replaces the file atomically. False (and a log line) when it cannot.
  virtual bool Write(std::string_view name, std::string_view bytes) const = 0;
  virtual bool Exists(std::string_view name) const = 0;
  virtual bool Remove(std::string_view name) const = 0;
  // Where the file is, for messages to the player (a path on the desktop).
  virtual std::string Describe(std::string_view name) const { return std::string(name); }

  // Copies one file over another atomically (e.g. keeping the previous save as a backup).
  bool Copy(std::string_view from, std::string_view to) const {
    std::optional<std::string> bytes = Read(from);
    return bytes && Write(to, *bytes);
  }

  static bool IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
  }
};

}  // namespace verdant
