#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfDocument.h"
#include "persistence/SaveError.h"

namespace verdant {

// Supplies member types for class records that carry none (ClassWithMembers and
// SystemClassWithMembers): their values can only be parsed by a reader that knows the class.
class NrbfSchema {
 public:
  virtual ~NrbfSchema() = default;
  // Fills `types` in the order of `memberNames`; returns an error text if the class or one of
  // the members is unknown, else an empty string.
  virtual std::string MemberTypes(const std::string& className, const std::vector<std::string>& memberNames,
                                  std::vector<NrbfMemberType>& types) const = 0;
};

struct NrbfReadResult {
  std::optional<NrbfDocument> document;
  SaveError error;
};

// Parses one serialization stream into an NrbfDocument. The input is treated as hostile: every
// count and length is checked against the bytes left and against fixed limits before anything
// is allocated, inline nesting is bounded, ids must be unique and references must resolve.
class NrbfReader {
 public:
  static constexpr uint32_t MAX_DEPTH = 32;         // inline objects within objects
  static constexpr uint32_t MAX_VALUES = 1u << 20;  // members and elements of all objects together
  static constexpr uint32_t MAX_MEMBERS = 1024;     // members of one class
  static constexpr int32_t MAX_RANK = 32;
  static constexpr size_t MAX_STREAM_BYTES = size_t{64} << 20;

  static NrbfReadResult Read(std::string_view bytes, const NrbfSchema* schema);
};

}  // namespace verdant
