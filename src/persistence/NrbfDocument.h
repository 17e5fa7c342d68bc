#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "persistence/NrbfFormat.h"

namespace verdant {

// One member value or array element as the stream holds it. Objects written inline and objects
// written elsewhere and referenced both appear as a reference to the object's id.
struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Reference };

  Kind kind = Kind::Null;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  uint32_t offset = 0;  // byte offset of the value in the stream, for error messages
  int64_t bits = 0;     // integers and booleans by value, a Double by bit pattern, a reference's id

  int32_t ReferenceId() const { return static_cast<int32_t>(bits); }
  double AsDouble() const { return std::bit_cast<double>(bits); }
};

// The metadata of a class record: its name and members. Objects written as ClassWithId share it.
struct NrbfClassInfo {
  std::string name;
  bool system = false;  // a SystemClass... record, carried without a library
  bool typed = false;   // the record carried member types (otherwise they came from the schema)
  int32_t libraryId = 0;
  std::vector<std::string> memberNames;
  std::vector<NrbfMemberType> memberTypes;
  uint32_t offset = 0;
};

// One object of the stream: a class instance, an array or a string.
struct NrbfObject {
  enum class Kind : uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  NrbfRecordType record = NrbfRecordType::ClassWithMembersAndTypes;
  int32_t id = 0;
  uint32_t offset = 0;
  uint32_t classIndex = 0;  // Class: index into NrbfDocument::classes
  // Array: shape and element type. Single-object arrays report Single and Object elements.
  NrbfArrayType arrayType = NrbfArrayType::Single;
  int32_t rank = 1;
  int32_t lowerBound = 0;
  NrbfMemberType elementType;
  // Class members or array elements, in stream order, in NrbfDocument::values.
  uint32_t firstValue = 0;
  uint32_t valueCount = 0;
  std::string text;  // String
};

// The whole parsed stream: every object by id, with the root's id. References are checked to
// resolve; whether the graph fits any particular classes is for the caller to decide.
struct NrbfDocument {
  int32_t rootId = 0;
  std::vector<NrbfClassInfo> classes;
  std::vector<NrbfObject> objects;
  std::vector<NrbfValue> values;
  std::unordered_map<int32_t, uint32_t> objectIndex;  // id -> index into objects
  std::unordered_map<int32_t, std::string> libraries;

  const NrbfObject* Find(int32_t id) const {
    auto it = objectIndex.find(id);
    return it == objectIndex.end() ? nullptr : &objects[it->second];
  }
  uint32_t IndexOf(const NrbfObject& object) const { return static_cast<uint32_t>(&object - objects.data()); }
  std::span<const NrbfValue> ValuesOf(const NrbfObject& object) const {
    return {values.data() + object.firstValue, object.valueCount};
  }
};

}  // namespace verdant
