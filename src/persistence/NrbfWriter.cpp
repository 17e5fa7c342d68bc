/*
 * Builds a stream by appending a type byte and then the fields of each record to one growing
 * buffer. Class records share ClassInfo and MemberTypeInfo, and numbers go out through Byte.
 * Nothing already written is revisited, so the order of calls is the order in the stream: header
 * first, each class or array record directly before its values, MessageEnd last. Ids and counts
 * are written as given, so the caller must keep them consistent.
 */
#include "persistence/NrbfWriter.h"

#include <bit>

namespace verdant {

void NrbfWriter::Header(int32_t rootId, int32_t headerId) {
  Record(NrbfRecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);  // major version
  Int32(0);  // minor version
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
  Record(NrbfRecordType::BinaryLibrary);
  Int32(libraryId);
  LengthPrefixedString(name);
}

// The stream holds a single member count, written by ClassInfo, so `types` needs exactly one entry
// per name. The member values must follow in the same order.
void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                          const std::vector<std::string_view>& memberNames,
                                          const std::vector<NrbfMemberType>& types, int32_t libraryId) {
  Record(NrbfRecordType::ClassWithMembersAndTypes);
  ClassInfo(objectId, name, memberNames);
  MemberTypeInfo(types);
  Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                                const std::vector<std::string_view>& memberNames,
                                                const std::vector<NrbfMemberType>& types) {
  Record(NrbfRecordType::SystemClassWithMembersAndTypes);
  ClassInfo(objectId, name, memberNames);
  MemberTypeInfo(types);
}

void NrbfWriter::ClassWithMembers(int32_t objectId, std::string_view name,
                                  const std::vector<std::string_view>& memberNames, int32_t libraryId) {
  Record(NrbfRecordType::ClassWithMembers);
  ClassInfo(objectId, name, memberNames);
  Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembers(int32_t objectId, std::string_view name,
                                        const std::vector<std::string_view>& memberNames) {
  Record(NrbfRecordType::SystemClassWithMembers);
  ClassInfo(objectId, name, memberNames);
}

// Carries neither names nor types: `metadataId` names an earlier object whose class record
// supplies them, so the values that follow must keep that record's member order.
void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId) {
  Record(NrbfRecordType::ClassWithId);
  Int32(objectId);
  Int32(metadataId);
}

void NrbfWriter::SingleBinaryArray(int32_t objectId, int32_t length, const NrbfMemberType& elementType) {
  Record(NrbfRecordType::BinaryArray);
  Int32(objectId);
  Byte(static_cast<uint8_t>(NrbfArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<uint8_t>(elementType.binaryType));
  AdditionalInfo(elementType);
}

void NrbfWriter::ArraySingleObject(int32_t objectId, int32_t length) {
  Record(NrbfRecordType::ArraySingleObject);
  Int32(objectId);
  Int32(length);
}

void NrbfWriter::ObjectString(int32_t objectId, std::string_view text) {
  Record(NrbfRecordType::BinaryObjectString);
  Int32(objectId);
  LengthPrefixedString(text);
}

void NrbfWriter::MemberReference(int32_t idRef) {
  Record(NrbfRecordType::MemberReference);
  Int32(idRef);
}

// A run of 255 still fits the one-byte count and takes two bytes; 256 needs the Int32 form and
// takes five. A zero or negative count writes nothing.
void NrbfWriter::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    ObjectNull();
  } else if (count < 256) {
    Record(NrbfRecordType::ObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    Record(NrbfRecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void NrbfWriter::ObjectNull() { Record(NrbfRecordType::ObjectNull); }

void NrbfWriter::MessageEnd() { Record(NrbfRecordType::MessageEnd); }

// Low byte first on any host: 258 becomes 02 01 00 00. Shifting the unsigned copy makes -1 four FF
// bytes.
void NrbfWriter::Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(u >> shift));
}

void NrbfWriter::Int64(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<uint8_t>(u >> shift));
}

void NrbfWriter::Double(double v) {
  const auto u = std::bit_cast<uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<uint8_t>(u >> shift));
}

void NrbfWriter::LengthPrefixedString(std::string_view text) {
  // Length in 7-bit groups, low group first, high bit set on every byte but the last.
  auto length = static_cast<uint32_t>(text.size());
  // The body runs at least once, so an empty string still gets its zero length byte. A length of
  // 300 gives AC 02: the low group 0x2C with the high bit set, then 2.
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    if (length != 0) group |= 0x80;
    Byte(group);
  } while (length != 0);
  bytes_.append(text);
}

void NrbfWriter::ClassInfo(int32_t objectId, std::string_view name, const std::vector<std::string_view>& memberNames) {
  Int32(objectId);
  LengthPrefixedString(name);
  Int32(static_cast<int32_t>(memberNames.size()));
  for (std::string_view member : memberNames) LengthPrefixedString(member);
}

// Two passes, because the format groups the type bytes of all members ahead of their extra
// details.
void NrbfWriter::MemberTypeInfo(const std::vector<NrbfMemberType>& types) {
  for (const NrbfMemberType& type : types) Byte(static_cast<uint8_t>(type.binaryType));
  for (const NrbfMemberType& type : types) AdditionalInfo(type);
}

// String, Object and their array types are complete with the type byte alone and add nothing here.
void NrbfWriter::AdditionalInfo(const NrbfMemberType& type) {
  switch (type.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(type.primitive)); break;
    case NrbfBinaryType::SystemClass: LengthPrefixedString(type.typeName); break;
    case NrbfBinaryType::Class:
      LengthPrefixedString(type.typeName);
      Int32(type.libraryId);
      break;
    default: break;
  }
}

}  // namespace verdant
