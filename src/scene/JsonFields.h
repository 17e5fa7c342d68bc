#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace verdant {

// A data file that cannot be used: names the file and the field.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string field, const std::string& problem)
      : std::runtime_error(file + ": " + (field.empty() ? std::string() : field + ": ") + problem),
        file_(std::move(file)),
        field_(std::move(field)) {}
  const std::string& File() const { return file_; }
  const std::string& Field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

// Typed, validated reads from one JSON value, remembering the path for error messages
// ("plants[3].name").
class JsonFields {
 public:
  JsonFields(const nlohmann::json& value, std::string file, std::string path = {})
      : value_(value), file_(std::move(file)), path_(std::move(path)) {}

  const nlohmann::json& Value() const { return value_; }
  const std::string& Path() const { return path_; }
  const std::string& File() const { return file_; }

  JsonFields Field(const std::string& name) const;  // required member of an object
  bool Has(const std::string& name) const;
  JsonFields At(size_t index) const;                // element of an array
  size_t ArraySize(size_t exact = SIZE_MAX) const;  // requires an array (of this size when given)

  // Longest text a content file may hold in one value, and longest picture or sound name.
  static constexpr size_t kMaxTextLength = 4096;
  static constexpr size_t kMaxAssetNameLength = 128;

  std::string String(bool allowEmpty = false) const;  // at most kMaxTextLength bytes
  // The name of a picture or a sound: letters, digits, '_', '-', '.' and '/' between parts, at
  // most kMaxAssetNameLength bytes. Recorded for the start-up check against the asset manifests.
  std::string Picture() const;
  std::string Sound() const;
  int32_t Int(int64_t min = INT32_MIN, int64_t max = INT32_MAX) const;
  int64_t Int64() const;
  double Number(double min, double max) const;
  bool Bool() const;

  [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file_, path_, problem); }

 private:
  std::string AssetName(const char* kind) const;

  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
};

// Largest content file read.
inline constexpr size_t kMaxContentFileBytes = size_t{8} << 20;

// Reads and parses a JSON file. A missing file, anything but a regular file (a folder, a pipe,
// a device: refused before it is opened, so nothing blocks), a file larger than
// kMaxContentFileBytes and a syntax error (with its line and column) throw ContentError.
nlohmann::json ReadJsonFile(const std::string& folder, const std::string& name);

}  // namespace verdant
