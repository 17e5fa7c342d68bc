#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfFormat.h"

namespace verdant {

// Appends records of the .NET Remoting Binary Format to a byte buffer. It knows the layout of
// each record, not what the records mean; SaveEncoder decides which records to write.
class NrbfWriter {
 public:
  void Header(int32_t rootId, int32_t headerId = -1);
  void Library(int32_t libraryId, std::string_view name);
  // Class records. `types` is used by the ...AndTypes forms only.
  void ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                const std::vector<std::string_view>& memberNames,
                                const std::vector<NrbfMemberType>& types, int32_t libraryId);
  void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                      const std::vector<std::string_view>& memberNames,
                                      const std::vector<NrbfMemberType>& types);
  void ClassWithMembers(int32_t objectId, std::string_view name, const std::vector<std::string_view>& memberNames,
                        int32_t libraryId);
  void SystemClassWithMembers(int32_t objectId, std::string_view name,
                              const std::vector<std::string_view>& memberNames);
  void ClassWithId(int32_t objectId, int32_t metadataId);
  // A one-dimensional, zero-based array record; its elements follow as values.
  void SingleBinaryArray(int32_t objectId, int32_t length, const NrbfMemberType& elementType);
  void ArraySingleObject(int32_t objectId, int32_t length);
  void ObjectString(int32_t objectId, std::string_view text);
  void MemberReference(int32_t idRef);
  // Writes `count` nulls the way the standard writer does: one ObjectNull, else a run record.
  void Nulls(int32_t count);
  void ObjectNull();
  void MessageEnd();

  void Boolean(bool v) { Byte(v ? 1 : 0); }
  void Int32(int32_t v);
  void Int64(int64_t v);
  void Double(double v);
  void Byte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void LengthPrefixedString(std::string_view text);

  std::string& Bytes() { return bytes_; }

 private:
  void Record(NrbfRecordType type) { Byte(static_cast<uint8_t>(type)); }
  void ClassInfo(int32_t objectId, std::string_view name, const std::vector<std::string_view>& memberNames);
  void MemberTypeInfo(const std::vector<NrbfMemberType>& types);
  void AdditionalInfo(const NrbfMemberType& type);

  std::string bytes_;
};

}  // namespace verdant
