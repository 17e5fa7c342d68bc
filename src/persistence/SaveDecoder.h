#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/GameData.h"
#include "persistence/NrbfDocument.h"
#include "persistence/SaveError.h"
#include "persistence/SaveSchema.h"

namespace verdant {

// Builds records from a parsed stream. Only the closed set of save classes is accepted, each
// matched by class name and member names (in any order) and checked member by member against
// the type the record declares; lists may come as a typed BinaryArray or an ArraySingleObject,
// objects inline or by reference. Reference cycles and objects of the wrong class are refused.
class SaveDecoder {
 public:
  // Entries of all lists together; shared lists count each time they are decoded.
  static constexpr uint64_t MAX_ENTRIES = uint64_t{1} << 20;

  explicit SaveDecoder(const NrbfDocument& document);

  template <class Record>
  SaveResult<Record> DecodeRoot();

  // Byte offset of the list object decoded at `path` ("gardenData.plantDatas"), or of the list
  // holding the entry at `path`, if one was decoded.
  std::optional<uint32_t> ListOffset(std::string_view path) const;

 private:
  static constexpr size_t MAX_CLASS_MEMBERS = 9;
  struct Matching {
    const SaveClass* as = nullptr;
    std::string element;
    std::array<uint32_t, MAX_CLASS_MEMBERS> slot{};
  };
  struct PathPart {
    std::string_view name;
    int64_t index;  // -1 for a member
  };
  class PathScope;
  class VisitScope;

  [[noreturn]] void Fail(uint32_t offset, const std::string& message) const;
  std::string Path() const;

  const NrbfObject& Deref(const NrbfValue& value, const std::string& what);
  const Matching& Open(const NrbfObject& object, const SaveClass& expected, std::string_view element = {});
  void CheckDeclaredType(const NrbfClassInfo& info, const SaveMember& member, const NrbfMemberType& declared,
                         std::string_view element);
  const NrbfValue& Member(const NrbfObject& object, const Matching& m, size_t j) const {
    return document_.values[object.firstValue + m.slot[j]];
  }
  const NrbfValue& Primitive(const NrbfObject& object, const Matching& m, size_t j, NrbfPrimitiveType type);
  int32_t Int32(const NrbfObject& object, const Matching& m, size_t j);
  int64_t Int64(const NrbfObject& object, const Matching& m, size_t j);
  bool Boolean(const NrbfObject& object, const Matching& m, size_t j);
  double Double(const NrbfObject& object, const Matching& m, size_t j);
  RewardType Enum(const NrbfObject& object, const Matching& m, size_t j);

  template <class T>
  std::optional<T> OptionalRecord(const NrbfObject& object, const Matching& m, size_t j);
  template <class T>
  T RequiredRecord(const NrbfObject& object, const Matching& m, size_t j);
  template <class E>
  std::vector<std::optional<E>> List(const NrbfObject& object, const Matching& m, size_t j);
  template <class T>
  T DecodeObject(const NrbfObject& object);

  // A record: matched against its class, then its members in file order.
  template <class T>
  void Decode(const NrbfObject& o, T& r);
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, int32_t& v) { v = Int32(o, m, j); }
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, int64_t& v) { v = Int64(o, m, j); }
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, bool& v) { v = Boolean(o, m, j); }
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, double& v);
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, RewardType& v) { v = Enum(o, m, j); }
  template <class R>
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, std::optional<R>& v) {
    v = OptionalRecord<R>(o, m, j);
  }
  template <class E>
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, std::vector<std::optional<E>>& v) {
    v = List<E>(o, m, j);
  }
  template <class R>
  requires requires { R::Members(); }
  void MemberValue(const NrbfObject& o, const Matching& m, size_t j, R& v) { v = RequiredRecord<R>(o, m, j); }

  const NrbfDocument& document_;
  std::vector<uint8_t> visiting_;                 // per object: on the current decoding path
  std::vector<std::optional<Matching>> matched_;  // per class record: how it maps to a save class
  std::vector<PathPart> path_;
  uint64_t entries_ = 0;
  std::vector<std::pair<std::string, uint32_t>> listOffsets_;
};

}  // namespace verdant
