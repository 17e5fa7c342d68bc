/*
 * Gives fixed text names for the format's record and primitive type codes. Both lookups are
 * switches that return string literals, so the pointers stay valid for the whole run and nobody
 * frees them. A value that matches no case drops out of the switch to a fallback text instead of
 * failing.
 */
#include "persistence/NrbfFormat.h"

namespace verdant {

// Takes the raw byte, not the enum, so it can be called on a byte straight from a stream. The cast
// is defined for any byte because the enum's underlying type is uint8_t; 18, for example, matches
// no case.
const char* NrbfRecordTypeName(uint8_t recordType) {
  switch (static_cast<NrbfRecordType>(recordType)) {
    case NrbfRecordType::SerializedStreamHeader: return "SerializationHeader";
    case NrbfRecordType::ClassWithId: return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers: return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString: return "BinaryObjectString";
    case NrbfRecordType::BinaryArray: return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference: return "MemberReference";
    case NrbfRecordType::ObjectNull: return "ObjectNull";
    case NrbfRecordType::MessageEnd: return "MessageEnd";
    case NrbfRecordType::BinaryLibrary: return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject: return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString: return "ArraySingleString";
    case NrbfRecordType::MethodCall: return "MethodCall";
    case NrbfRecordType::MethodReturn: return "MethodReturn";
  }
  // The reader's RecordName compares against this exact text to add the number, so change both
  // together.
  return "unknown";
}

const char* NrbfPrimitiveTypeName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Byte: return "Byte";
    case NrbfPrimitiveType::Char: return "Char";
    case NrbfPrimitiveType::Decimal: return "Decimal";
    case NrbfPrimitiveType::Double: return "Double";
    case NrbfPrimitiveType::Int16: return "Int16";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Int64: return "Int64";
    case NrbfPrimitiveType::SByte: return "SByte";
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
    case NrbfPrimitiveType::DateTime: return "DateTime";
    case NrbfPrimitiveType::UInt16: return "UInt16";
    case NrbfPrimitiveType::UInt32: return "UInt32";
    case NrbfPrimitiveType::UInt64: return "UInt64";
    // Null and String have names here although the reader accepts only codes up to 16 as primitive
    // values.
    case NrbfPrimitiveType::Null: return "Null";
    case NrbfPrimitiveType::String: return "String";
    // None shares the fallback with codes that have no enumerator, such as 4.
    case NrbfPrimitiveType::None: break;
  }
  return "invalid primitive";
}

}  // namespace verdant
