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
  JsonFields At(size_t index) const;  // element of an array
  size_t ArraySize(size_t exact = SIZE_MAX) const;  // requires an array (of this size when given)

  std::string String(bool allowEmpty = false) const;
  int32_t Int(int64_t min = INT32_MIN, int64_t max = INT32_MAX) const;
  int64_t Int64() const;
  double Number(double min, double max) const;
  bool Bool() const;

  [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file_, path_, problem); }

 private:
  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
};

// Reads and parses a JSON file; a missing or unparsable file throws ContentError.
nlohmann::json ReadJsonFile(const std::string& folder, const std::string& name);

}  // namespace verdant
