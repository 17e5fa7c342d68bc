#pragma once

#include <cstddef>
#include <string>

namespace verdant {

// Why a save stream or save document was refused, and where: a byte offset into the stream.
struct SaveError {
  std::string message;
  size_t offset = 0;

  std::string ToString() const { return "byte " + std::to_string(offset) + ": " + message; }
};

}  // namespace verdant

#include <optional>

namespace verdant {

// Either a decoded value or the reason it could not be decoded.
template <class T>
struct SaveResult {
  std::optional<T> value;
  SaveError error;

  bool Ok() const { return value.has_value(); }
};

}  // namespace verdant
