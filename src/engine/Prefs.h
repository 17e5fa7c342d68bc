#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace verdant {

// The player's preferences as the platform keeps them: integers, floats and texts by key.
// Reads fall back to the caller's default when a key is missing or holds another kind. A change
// is kept as soon as it is made; Save() keeps whatever could not be kept then. PrefsFile keeps
// them as a file of the player's Storage; a platform with a preference store of its own
// implements this instead.
class Prefs {
 public:
  virtual ~Prefs() = default;

  // Replaces the contents with what the store holds.
  virtual void Load() = 0;
  // Keeps what changed since the last load or save. Returns false on failure.
  virtual bool Save() = 0;

  virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual bool Dirty() const = 0;  // changes not yet saved
};

}  // namespace verdant
