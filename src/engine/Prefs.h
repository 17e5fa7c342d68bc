#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace verdant {

class Storage;

// The player's preferences: integers, floats and texts by key, kept in one small file in the
// data folder. Reads fall back to the caller's default when a key is missing or holds another
// kind. A missing file means defaults; a damaged line is skipped (its key reverts to the
// default) with one log line for the whole file. A change reaches the disk at once (an
// atomic write of the whole file), so a crash later loses no setting; Save() retries a write
// that failed.
class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.txt";

  explicit Prefs(const Storage* storage = nullptr);

  // Replaces the contents with what the file holds.
  void Load();
  // Writes the file if anything changed since the last load or save. Returns false on failure.
  bool Save();

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  bool Dirty() const { return dirty_; }

  // Parsing and printing of the file, exposed for tests and the fuzzer. Returns the number of
  // lines that could not be read.
  int Parse(std::string_view text);
  std::string Serialize() const;

 private:
  using Value = std::variant<int32_t, float, std::string>;
  // Stores a value and writes the file if it differs from what was there.
  void Put(std::string_view key, Value value);
  const Storage* storage_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace verdant
