#include "scene/JsonFields.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace verdant {

JsonFields JsonFields::Field(const std::string& name) const {
  if (!value_.is_object()) Fail("expected an object");
  auto it = value_.find(name);
  const std::string path = path_.empty() ? name : path_ + "." + name;
  if (it == value_.end()) throw ContentError(file_, path, "missing");
  return JsonFields(*it, file_, path);
}

bool JsonFields::Has(const std::string& name) const { return value_.is_object() && value_.contains(name); }

JsonFields JsonFields::At(size_t index) const {
  if (!value_.is_array()) Fail("expected an array");
  const std::string path = path_ + "[" + std::to_string(index) + "]";
  if (index >= value_.size()) throw ContentError(file_, path, "missing");
  return JsonFields(value_[index], file_, path);
}

size_t JsonFields::ArraySize(size_t exact) const {
  if (!value_.is_array()) Fail("expected an array");
  if (exact != SIZE_MAX && value_.size() != exact) {
    Fail("expected " + std::to_string(exact) + " entries, found " + std::to_string(value_.size()));
  }
  return value_.size();
}

std::string JsonFields::String(bool allowEmpty) const {
  if (!value_.is_string()) Fail("expected a text");
  std::string s = value_.get<std::string>();
  if (!allowEmpty && s.empty()) Fail("must not be empty");
  return s;
}

int32_t JsonFields::Int(int64_t min, int64_t max) const {
  if (!value_.is_number_integer()) Fail("expected a whole number");
  const int64_t v = value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                        ? INT64_MAX
                        : value_.get<int64_t>();
  if (v < min || v > max) Fail("must be between " + std::to_string(min) + " and " + std::to_string(max));
  return static_cast<int32_t>(v);
}

int64_t JsonFields::Int64() const {
  if (!value_.is_number_integer()) Fail("expected a whole number");
  if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) Fail("too large");
  return value_.get<int64_t>();
}

double JsonFields::Number(double min, double max) const {
  if (!value_.is_number()) Fail("expected a number");
  const double v = value_.get<double>();
  if (!std::isfinite(v) || v < min || v > max) {
    std::ostringstream msg;
    msg << "must be between " << min << " and " << max;
    Fail(msg.str());
  }
  return v;
}

bool JsonFields::Bool() const {
  if (!value_.is_boolean()) Fail("expected true or false");
  return value_.get<bool>();
}

nlohmann::json ReadJsonFile(const std::string& folder, const std::string& name) {
  std::ifstream in(folder + "/" + name, std::ios::binary);
  if (!in) throw ContentError(name, "", "cannot be read (missing file?)");
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) throw ContentError(name, "", "is not valid JSON");
  return j;
}

}  // namespace verdant
