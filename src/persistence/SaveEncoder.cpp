/*
 * Flattens a tree of records into one byte stream. Encode opens the stream and writes the root;
 * each object met on the way takes the next number from nextId_ and is either written on the spot
 * or queued behind a reference, and Drain then writes the queued ones, which may queue more.
 * BeginClass opens records, lists and enum values alike and remembers which classes have been
 * described. Ids, class metadata and shared arrays build up in members that Encode does not reset,
 * so each stream needs its own encoder.
 */
#include "persistence/SaveEncoder.h"

namespace verdant {

int32_t SaveEncoder::ListCapacity(size_t size) {
  // An empty list holds the shared empty array; the first append makes room for four, and
  // each append past capacity doubles it.
  if (size == 0) return 0;
  size_t capacity = 4;
  while (capacity < size && capacity <= (size_t{1} << 29)) capacity *= 2;
  // Doubling stops at 2^30, so a larger list gets exactly its own size: 5 entries give 8, while
  // 2^30 + 1 entries give 2^30 + 1. The size must fit in an int32_t.
  if (capacity < size) capacity = size;
  return static_cast<int32_t>(capacity);
}

template <class Record>
std::string SaveEncoder::Encode(const Record& root) {
  const int32_t rootId = nextId_++;
  writer_.Header(rootId);
  // Must be set before Write, because the class records of the root already name this library id.
  libraryId_ = nextId_++;
  writer_.Library(libraryId_, options_.libraryName);
  Write(rootId, root);
  Drain();
  writer_.MessageEnd();
  return std::move(writer_.Bytes());
}

void SaveEncoder::Drain() {
  while (!queue_.empty()) {
    // The entry is copied out because pop_front destroys it. The write call may append further
    // entries, which this loop reaches after those already waiting.
    const Pending next = queue_.front();
    queue_.pop_front();
    next.write(*this, next.id, next.object);
  }
}

template <class T>
void SaveEncoder::WriteThunk(SaveEncoder& e, int32_t id, const void* object) {
  // The cast holds because each queue entry pairs the address of an object with the thunk made for
  // that same type.
  e.Write(id, *static_cast<const T*>(object));
}

template <class E>
void SaveEncoder::ListThunk(SaveEncoder& e, int32_t id, const void* object) {
  e.WriteList(id, *static_cast<const std::vector<std::optional<E>>*>(object));
}

template <class E>
void SaveEncoder::ArrayThunk(SaveEncoder& e, int32_t id, const void* object) {
  e.WriteArray(id, *static_cast<const std::vector<std::optional<E>>*>(object));
}

template <class T>
void SaveEncoder::RecordMember(const T& record) {
  const int32_t id = nextId_++;
  if (options_.inlineObjects) {
    Write(id, record);
  } else {
    // The queue keeps the address, not a copy, so the record must stay alive and unmoved until
    // Drain has written it. Objects inside the root tree meet this as long as the caller keeps the
    // root.
    queue_.push_back({id, &WriteThunk<T>, &record});
    writer_.MemberReference(id);
  }
}

template <class T>
void SaveEncoder::RecordMember(const std::optional<T>& record) {
  if (record) {
    RecordMember(*record);
  } else {
    writer_.ObjectNull();
  }
}

template <class E>
void SaveEncoder::ListMember(const std::vector<std::optional<E>>& items) {
  const int32_t id = nextId_++;
  if (options_.inlineObjects) {
    WriteList(id, items);
  } else {
    queue_.push_back({id, &ListThunk<E>, &items});
    writer_.MemberReference(id);
  }
}

template <class E>
void SaveEncoder::ItemsMember(const std::vector<std::optional<E>>& items) {
  // Every empty list of one element class shares the same empty array object.
  if (items.empty()) {
    // Registers the number the array would get without using it up. If the entry is new, nextId_++
    // below takes that same number; otherwise the list points at the earlier array and no id is
    // spent. This holds with inlineObjects too, so a second empty list is still written as a
    // reference.
    auto [it, fresh] = emptyArrays_.emplace(SaveClassOf<E>().name, nextId_);
    if (!fresh) {
      writer_.MemberReference(it->second);
      return;
    }
  }
  const int32_t id = nextId_++;
  if (options_.inlineObjects) {
    WriteArray(id, items);
  } else {
    queue_.push_back({id, &ArrayThunk<E>, &items});
    writer_.MemberReference(id);
  }
}

void SaveEncoder::EnumMember(const SaveClass& enumClass, int32_t value) {
  // Enum values are value types: written inline, under a negative id that still uses up a number.
  const int32_t id = -(nextId_++);
  BeginClass(id, enumClass);
  writer_.Int32(value);
}

void SaveEncoder::NullElements(int32_t count) {
  // WriteArray calls this before each present item, so count may be 0.
  if (options_.nullRuns) {
    writer_.Nulls(count);
  } else {
    for (int32_t i = 0; i < count; ++i) writer_.ObjectNull();
  }
}

NrbfMemberType SaveEncoder::DeclaredType(const SaveMember& member, std::string_view element) const {
  switch (member.kind) {
    case SaveMemberKind::Primitive: return NrbfMemberType::Of(member.primitive);
    case SaveMemberKind::Record:
    case SaveMemberKind::Enum: return NrbfMemberType::UserClass(std::string(member.className), libraryId_);
    case SaveMemberKind::List:
      return NrbfMemberType::SystemClass(SaveSchema::ListTypeName(member.className, options_.libraryName));
    case SaveMemberKind::Items:
      if (options_.objectArrays) return NrbfMemberType::Plain(NrbfBinaryType::ObjectArray);
      return NrbfMemberType::UserClass(std::string(element) + "[]", libraryId_);
  }
  return {};
}

void SaveEncoder::BeginClass(int32_t id, const SaveClass& c, std::string_view element) {
  // A list's name includes its element class, so lists of different elements are described
  // separately in metadata_.
  std::string name = c.IsList() ? SaveSchema::ListTypeName(element, options_.libraryName) : std::string(c.name);
  auto [it, fresh] = metadata_.emplace(name, id);
  if (!fresh && options_.reuseMetadata) {
    writer_.ClassWithId(id, it->second);
    return;
  }
  std::vector<std::string_view> names;
  names.reserve(c.members.size());
  for (const SaveMember& m : c.members) names.push_back(m.name);
  if (!options_.typedMembers) {
    if (c.IsList()) {
      writer_.SystemClassWithMembers(id, name, names);
    } else {
      writer_.ClassWithMembers(id, name, names, libraryId_);
    }
    return;
  }
  std::vector<NrbfMemberType> types;
  types.reserve(c.members.size());
  for (const SaveMember& m : c.members) types.push_back(DeclaredType(m, element));
  if (c.IsList()) {
    writer_.SystemClassWithMembersAndTypes(id, name, names, types);
  } else {
    writer_.ClassWithMembersAndTypes(id, name, names, types, libraryId_);
  }
}

template <class E>
void SaveEncoder::WriteList(int32_t id, const std::vector<std::optional<E>>& items) {
  // The three values that follow have to keep the member order that BeginClass has just announced
  // from SaveSchema::LIST.
  BeginClass(id, SaveSchema::LIST, SaveClassOf<E>().name);
  ItemsMember(items);
  writer_.Int32(static_cast<int32_t>(items.size()));
  writer_.Int32(static_cast<int32_t>(items.size()));  // _version: one change per append
}

template <class E>
void SaveEncoder::WriteArray(int32_t id, const std::vector<std::optional<E>>& items) {
  const int32_t capacity = ListCapacity(items.size());
  if (options_.objectArrays) {
    writer_.ArraySingleObject(id, capacity);
  } else {
    writer_.SingleBinaryArray(id, capacity, NrbfMemberType::UserClass(std::string(SaveClassOf<E>().name), libraryId_));
  }
  int32_t nulls = 0;
  for (const std::optional<E>& item : items) {
    if (!item) {
      ++nulls;
      continue;
    }
    // Nulls are held back until the next present item, so that a run can go out as one record;
    // they must be written before that item or it would land at the wrong index.
    NullElements(nulls);
    nulls = 0;
    RecordMember(*item);
  }
  // Joins trailing nulls with the unused capacity. For one record followed by a null, capacity is
  // 4 and this writes 1 + 4 - 2 = 3 nulls, filling the declared length.
  NullElements(nulls + capacity - static_cast<int32_t>(items.size()));
}

template <class T>
void SaveEncoder::Write(int32_t id, const T& r) {
  BeginClass(id, SaveClassOf<T>());
  // Values carry no names in the stream, so this walk must visit the fields in the order of the
  // class's member list.
  ForEachSaveField<T>([&](const auto& field, size_t) { MemberValue(r.*field.member); });
}

void SaveEncoder::MemberValue(RewardType v) { EnumMember(SaveSchema::REWARD_TYPE, static_cast<int32_t>(v)); }

#define VERDANT_SAVE_ENCODE(T) template std::string SaveEncoder::Encode(const T&);
// The template bodies live in this source file, so Encode is instantiated here for each record
// type in the list.
VERDANT_SAVE_RECORDS(VERDANT_SAVE_ENCODE)
#undef VERDANT_SAVE_ENCODE

}  // namespace verdant
