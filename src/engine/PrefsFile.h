#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Prefs.h"

namespace verdant {

class Storage;

// The preferences kept as one small text file of the player's Storage. A missing file means
// defaults; a damaged line is skipped (its key reverts to the default) with one log line for
// the whole file; a file that cannot be read (not a plain file, too large) gives the defaults and
// one log line. A change reaches the disk at once (an atomic write of the whole file), so a crash
// later loses no setting; Save() retries a write that failed.
class PrefsFile : public Prefs {
 public:
  static constexpr const char* kFileName = "prefs.txt";
  // A handful of short settings; anything larger is not ours and is not read.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  explicit PrefsFile(const Storage* storage = nullptr);

  // Replaces the contents with what the file holds.
  void Load() override;
  // Writes the file if anything changed since the last load or save. Returns false on failure.
  bool Save() override;

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Dirty() const override { return dirty_; }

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
