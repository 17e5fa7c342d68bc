#pragma once

#include <cstdint>
#include <string>

namespace verdant {

// Record kinds of the .NET Remoting Binary Format, with their on-disk byte values.
enum class NrbfRecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member or array element is typed in a class or array record.
enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Primitive value kinds; 4 is unused by the format.
enum class NrbfPrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Shapes of a BinaryArray record.
enum class NrbfArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The declared type of one member or of an array's elements: the binary type plus its extra info.
struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
  std::string typeName;                                   // SystemClass and Class
  int32_t libraryId = 0;                                  // Class

  static NrbfMemberType Of(NrbfPrimitiveType p) { return {NrbfBinaryType::Primitive, p, {}, 0}; }
  static NrbfMemberType UserClass(std::string name, int32_t library) {
    return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), library};
  }
  static NrbfMemberType SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), 0};
  }
  static NrbfMemberType Plain(NrbfBinaryType t) { return {t, NrbfPrimitiveType::None, {}, 0}; }
};

const char* NrbfRecordTypeName(uint8_t recordType);
const char* NrbfPrimitiveTypeName(NrbfPrimitiveType type);

}  // namespace verdant
