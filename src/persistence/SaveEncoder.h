#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "persistence/GameData.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveSchema.h"

namespace verdant {

// Choices a writer of the format may make for the same content. The defaults are what the
// standard .NET writer produces; the others exist so the reader can be shown to accept them.
struct SaveWriteOptions {
  std::string libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  bool reuseMetadata = true;   // later objects of a class as ClassWithId records
  bool nullRuns = true;        // consecutive null elements as one ObjectNullMultiple(256) record
  bool typedMembers = true;    // class records with member types (...WithMembersAndTypes)
  bool objectArrays = false;   // list items as an ArraySingleObject instead of a typed BinaryArray
  bool inlineObjects = false;  // each object written where it is first referenced
};

// Turns a record tree into one stream laid out as the standard .NET writer does: the header,
// the library, the root, then every referenced object in the order it was first referenced
// (breadth first), with ids counted from 1 in that order and the library taking the id after
// the root's. Lists carry the capacity and version a list filled by appending would have.
class SaveEncoder {
 public:
  explicit SaveEncoder(SaveWriteOptions options) : options_(std::move(options)) {}

  template <class Record>
  std::string Encode(const Record& root);

  // Length of the array behind a list of `size` entries filled one append at a time.
  static int32_t ListCapacity(size_t size);

 private:
  using WriteFn = void (*)(SaveEncoder&, int32_t, const void*);
  struct Pending {
    int32_t id;
    WriteFn write;
    const void* object;
  };

  template <class T>
  static void WriteThunk(SaveEncoder& e, int32_t id, const void* object);
  template <class E>
  static void ListThunk(SaveEncoder& e, int32_t id, const void* object);
  template <class E>
  static void ArrayThunk(SaveEncoder& e, int32_t id, const void* object);

  // A record: its class record, then its members in file order.
  template <class T>
  void Write(int32_t id, const T& r);
  void MemberValue(int32_t v) { writer_.Int32(v); }
  void MemberValue(int64_t v) { writer_.Int64(v); }
  void MemberValue(bool v) { writer_.Boolean(v); }
  void MemberValue(double v) { writer_.Double(v); }
  void MemberValue(RewardType v);
  template <class R>
  void MemberValue(const std::optional<R>& record) {
    RecordMember(record);
  }
  template <class E>
  void MemberValue(const std::vector<std::optional<E>>& items) {
    ListMember(items);
  }
  template <class R>
  requires requires { R::Members(); }
  void MemberValue(const R& record) { RecordMember(record); }
  template <class E>
  void WriteList(int32_t id, const std::vector<std::optional<E>>& items);
  template <class E>
  void WriteArray(int32_t id, const std::vector<std::optional<E>>& items);

  template <class T>
  void RecordMember(const T& record);
  template <class T>
  void RecordMember(const std::optional<T>& record);
  template <class E>
  void ListMember(const std::vector<std::optional<E>>& items);
  template <class E>
  void ItemsMember(const std::vector<std::optional<E>>& items);
  void EnumMember(const SaveClass& enumClass, int32_t value);
  void NullElements(int32_t count);

  // Writes the class record that opens an object: full metadata the first time a class is
  // written, a ClassWithId record after that.
  void BeginClass(int32_t id, const SaveClass& c, std::string_view element = {});
  NrbfMemberType DeclaredType(const SaveMember& member, std::string_view element) const;
  void Drain();

  SaveWriteOptions options_;
  NrbfWriter writer_;
  int32_t nextId_ = 1;
  int32_t libraryId_ = 0;
  std::deque<Pending> queue_;
  std::unordered_map<std::string, int32_t> metadata_;          // class name -> id of its first object
  std::unordered_map<std::string_view, int32_t> emptyArrays_;  // element class -> shared empty array
};

}  // namespace verdant
