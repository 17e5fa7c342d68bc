/*
 * Turns a parsed NrbfDocument into typed save records. DecodeRoot starts at the root object and
 * recurses through DecodeObject, Decode and MemberValue; references are followed by Deref, and
 * Open checks an object's class against the expected one before its members are read. Open's
 * result is cached per class, since many objects share one. The scopes keep the current path and
 * the set of objects being decoded in step with the recursion. Errors at any depth go through
 * Fail, which throws, and DecodeRoot turns the exception into a SaveResult.
 */
#include "persistence/SaveDecoder.h"

#include <cmath>

#include "engine/SafeText.h"

namespace verdant {

namespace {

// Thrown by Fail and caught in DecodeRoot, so it stays an internal way out of deep recursion.
struct DecodeFailure {
  uint32_t offset;
  std::string message;
};

std::string Describe(const NrbfMemberType& type) {
  switch (type.binaryType) {
    case NrbfBinaryType::Primitive: return NrbfPrimitiveTypeName(type.primitive);
    case NrbfBinaryType::String: return "String";
    case NrbfBinaryType::Object: return "Object";
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class: return "class " + SafeText::Quote(type.typeName);
    case NrbfBinaryType::ObjectArray: return "Object[]";
    case NrbfBinaryType::StringArray: return "String[]";
    case NrbfBinaryType::PrimitiveArray: return std::string(NrbfPrimitiveTypeName(type.primitive)) + "[]";
  }
  return "unknown type";
}

bool IsClassType(const NrbfMemberType& t) {
  return t.binaryType == NrbfBinaryType::Class || t.binaryType == NrbfBinaryType::SystemClass;
}

// All lists share one SaveClass, so its name alone would not tell the player's data apart; the
// element name is added instead.
std::string ExpectedName(const SaveClass& c, std::string_view element) {
  if (c.IsList()) return "list of " + std::string(element);
  return std::string(c.name);
}

}  // namespace

// Names the member or list entry being decoded, for error messages.
class SaveDecoder::PathScope {
 public:
  // An index of -1 marks a named member; an index of 0 or more marks a list entry. The name is
  // held as a view and must outlive the scope.
  PathScope(SaveDecoder& d, std::string_view name, int64_t index = -1) : d_(d) { d_.path_.push_back({name, index}); }
  ~PathScope() { d_.path_.pop_back(); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  SaveDecoder& d_;
};

// Marks an object as being decoded; meeting it again below itself is a reference cycle.
class SaveDecoder::VisitScope {
 public:
  // The mark covers only the current chain of objects: two siblings may refer to the same object,
  // and it is then decoded twice. When Fail throws here the destructor does not run, so the mark
  // set by the outer scope is left for that scope to clear.
  VisitScope(SaveDecoder& d, const NrbfObject& object) : d_(d), index_(d.document_.IndexOf(object)) {
    if (d_.visiting_[index_] != 0) {
      d_.Fail(object.offset, "reference cycle: object id " + std::to_string(object.id) + " contains itself");
    }
    d_.visiting_[index_] = 1;
  }
  ~VisitScope() { d_.visiting_[index_] = 0; }
  VisitScope(const VisitScope&) = delete;
  VisitScope& operator=(const VisitScope&) = delete;

 private:
  SaveDecoder& d_;
  uint32_t index_;
};

// One visiting mark per object and one cached match per class, each indexed as in the document.
SaveDecoder::SaveDecoder(const NrbfDocument& document)
    : document_(document), visiting_(document.objects.size(), 0), matched_(document.classes.size()) {}

void SaveDecoder::Fail(uint32_t offset, const std::string& message) const {
  // The path must be read before the throw, because unwinding pops its parts.
  const std::string path = Path();
  throw DecodeFailure{offset, path.empty() ? message : path + ": " + message};
}

// Names are joined by dots and indices attach directly: gardenData, plantDatas, 3, id becomes
// "gardenData.plantDatas[3].id".
std::string SaveDecoder::Path() const {
  std::string s;
  for (const PathPart& part : path_) {
    if (part.index >= 0) {
      s += "[" + std::to_string(part.index) + "]";
    } else {
      if (!s.empty()) s += ".";
      s += part.name;
    }
  }
  return s;
}

std::optional<uint32_t> SaveDecoder::ListOffset(std::string_view path) const {
  // A path inside a list ("gardenData.plantDatas[3].id") points at that list's record.
  for (const auto& [p, offset] : listOffsets_) {
    // The character after the prefix must be '[' or the end, so a list "a.plants" does not claim
    // the path "a.plantsOld[0]".
    if (path.starts_with(p) && (path.size() == p.size() || path[p.size()] == '[')) return offset;
  }
  return std::nullopt;
}

template <class Record>
SaveResult<Record> SaveDecoder::DecodeRoot() {
  SaveResult<Record> result;
  try {
    const NrbfObject* root = document_.Find(document_.rootId);
    // There is no record to point at, so the offset is 0.
    if (root == nullptr) Fail(0, "root object is missing");
    if (root->kind != NrbfObject::Kind::Class) {
      Fail(root->offset, "the root is not a " + std::string(SaveClassOf<Record>().name) + " object");
    }
    result.value = DecodeObject<Record>(*root);
  } catch (const DecodeFailure& failure) {
    result.error = {failure.message, failure.offset};
  }
  return result;
}

// Follows a reference that must lead somewhere: null, an inline primitive and an unknown id all
// fail at the value's own offset. The kind and class of the object found are left to Open or the
// caller.
const NrbfObject& SaveDecoder::Deref(const NrbfValue& value, const std::string& name) {
  if (value.kind == NrbfValue::Kind::Null) Fail(value.offset, "required " + name + " is null");
  if (value.kind != NrbfValue::Kind::Reference) {
    Fail(value.offset, "expected a " + name + " object, found a " + NrbfPrimitiveTypeName(value.primitive) + " value");
  }
  const NrbfObject* object = document_.Find(value.ReferenceId());
  if (object == nullptr) Fail(value.offset, "dangling reference to object id " + std::to_string(value.ReferenceId()));
  return *object;
}

// Checks that an object is of the expected class and returns the table that maps expected member
// positions to positions in the file. The work is done for the first object of a class; later ones
// get the cached table.
const SaveDecoder::Matching& SaveDecoder::Open(const NrbfObject& object, const SaveClass& expected,
                                               std::string_view element) {
  const std::string wanted = ExpectedName(expected, element);
  if (object.kind != NrbfObject::Kind::Class) {
    Fail(object.offset, "expected a " + wanted + " object, found " +
                            (object.kind == NrbfObject::Kind::Array ? "an array" : "a string"));
  }
  const NrbfClassInfo& info = document_.classes[object.classIndex];
  std::optional<Matching>& cached = matched_[object.classIndex];
  if (cached) {
    // `as` is compared by address, so `expected` has to be the same SaveClass object on each call.
    // The element is compared as well because lists of different records share one SaveClass.
    if (cached->as == &expected && cached->element == element) return *cached;
    Fail(object.offset, "expected a " + wanted + " object, found class " + SafeText::Quote(info.name));
  }
  const bool nameMatches =
      expected.IsList() ? SaveSchema::ListElement(info.name) == element : info.name == expected.name;
  if (!nameMatches) Fail(object.offset, "expected a " + wanted + " object, found class " + SafeText::Quote(info.name));

  Matching m;
  m.as = &expected;
  m.element = std::string(element);
  constexpr uint32_t UNSET = UINT32_MAX;
  m.slot.fill(UNSET);
  // Members may come in any order in the file. If the file lists (b, a) and the schema (a, b),
  // slot becomes {1, 0}. Unknown and repeated names fail here, missing ones in the next loop, so
  // the match is one to one.
  for (uint32_t i = 0; i < info.memberNames.size(); ++i) {
    size_t j = 0;
    while (j < expected.members.size() && expected.members[j].name != info.memberNames[i]) ++j;
    if (j == expected.members.size()) {
      Fail(info.offset, "class " + SafeText::Escape(info.name) + " has an unexpected member " +
                            SafeText::Quote(info.memberNames[i]));
    }
    if (m.slot[j] != UNSET) {
      Fail(info.offset,
           "class " + SafeText::Escape(info.name) + " lists member " + SafeText::Quote(info.memberNames[i]) + " twice");
    }
    m.slot[j] = i;
  }
  for (size_t j = 0; j < expected.members.size(); ++j) {
    if (m.slot[j] == UNSET) {
      Fail(info.offset,
           "class " + SafeText::Escape(info.name) + " lacks member \"" + std::string(expected.members[j].name) + "\"");
    }
    // Classes whose record carries no types skip this check; Primitive and Open still test each
    // value when it is read.
    if (info.typed) CheckDeclaredType(info, expected.members[j], info.memberTypes[m.slot[j]], element);
  }
  cached = std::move(m);
  return *cached;
}

// Compares the type a class declares for a member with the one the schema wants. Primitives must
// agree exactly. Other members may also be declared as plain Object, because the actual class is
// checked once the reference is followed.
void SaveDecoder::CheckDeclaredType(const NrbfClassInfo& info, const SaveMember& member, const NrbfMemberType& declared,
                                    std::string_view element) {
  bool ok = false;
  std::string wanted;
  switch (member.kind) {
    case SaveMemberKind::Primitive:
      ok = declared.binaryType == NrbfBinaryType::Primitive && declared.primitive == member.primitive;
      wanted = NrbfPrimitiveTypeName(member.primitive);
      break;
    case SaveMemberKind::Record:
    case SaveMemberKind::Enum:
      ok = declared.binaryType == NrbfBinaryType::Object ||
           (IsClassType(declared) && declared.typeName == member.className);
      wanted = "class " + std::string(member.className);
      break;
    case SaveMemberKind::List:
      ok = declared.binaryType == NrbfBinaryType::Object ||
           (IsClassType(declared) && SaveSchema::ListElement(declared.typeName) == member.className);
      wanted = "a list of " + std::string(member.className);
      break;
    // An array may be declared as Object, as Object[], or by a class name such as the element name
    // followed by "[]".
    case SaveMemberKind::Items:
      ok = declared.binaryType == NrbfBinaryType::Object || declared.binaryType == NrbfBinaryType::ObjectArray ||
           (IsClassType(declared) && declared.typeName == std::string(element) + "[]");
      wanted = "an array of " + std::string(element);
      break;
  }
  if (!ok) {
    Fail(info.offset, "member \"" + std::string(member.name) + "\" of class " + SafeText::Escape(info.name) +
                          " is declared as " + Describe(declared) + ", expected " + wanted);
  }
}

// Both the value's kind and its primitive type must match; nothing is converted, so an Int32 is
// refused where an Int64 is expected. The path scope is opened only on failure, which spares the
// usual case the push and pop.
const NrbfValue& SaveDecoder::Primitive(const NrbfObject& object, const Matching& m, size_t j, NrbfPrimitiveType type) {
  const NrbfValue& v = Member(object, m, j);
  if (v.kind != NrbfValue::Kind::Primitive || v.primitive != type) {
    PathScope scope(*this, m.as->members[j].name);
    Fail(v.offset, std::string("expected a ") + NrbfPrimitiveTypeName(type) + " value");
  }
  return v;
}

int32_t SaveDecoder::Int32(const NrbfObject& object, const Matching& m, size_t j) {
  return static_cast<int32_t>(Primitive(object, m, j, NrbfPrimitiveType::Int32).bits);
}

int64_t SaveDecoder::Int64(const NrbfObject& object, const Matching& m, size_t j) {
  return Primitive(object, m, j, NrbfPrimitiveType::Int64).bits;
}

bool SaveDecoder::Boolean(const NrbfObject& object, const Matching& m, size_t j) {
  return Primitive(object, m, j, NrbfPrimitiveType::Boolean).bits != 0;
}

double SaveDecoder::Double(const NrbfObject& object, const Matching& m, size_t j) {
  return Primitive(object, m, j, NrbfPrimitiveType::Double).AsDouble();
}

// The enum is stored as an object of its own with one Int32 member, so it is dereferenced, checked
// for cycles and opened like a record. Numbers other than Gold and Ruby are refused before the
// cast, so later code sees no unnamed value.
RewardType SaveDecoder::Enum(const NrbfObject& object, const Matching& m, size_t j) {
  PathScope scope(*this, m.as->members[j].name);
  const NrbfValue& v = Member(object, m, j);
  const NrbfObject& e = Deref(v, "RewardType");
  VisitScope visit(*this, e);
  const Matching& em = Open(e, SaveSchema::REWARD_TYPE);
  const NrbfValue& raw = Primitive(e, em, 0, NrbfPrimitiveType::Int32);
  const auto value = static_cast<int32_t>(raw.bits);
  if (value != static_cast<int32_t>(RewardType::Gold) && value != static_cast<int32_t>(RewardType::Ruby)) {
    Fail(raw.offset, "unknown RewardType value " + std::to_string(value));
  }
  return static_cast<RewardType>(value);
}

template <class T>
T SaveDecoder::DecodeObject(const NrbfObject& object) {
  VisitScope visit(*this, object);
  T r;
  Decode(object, r);
  return r;
}

// A null gives nullopt here, whereas RequiredRecord lets Deref fail on it. A reference that is
// present must decode fully in both.
template <class T>
std::optional<T> SaveDecoder::OptionalRecord(const NrbfObject& object, const Matching& m, size_t j) {
  PathScope scope(*this, m.as->members[j].name);
  const NrbfValue& v = Member(object, m, j);
  if (v.kind == NrbfValue::Kind::Null) return std::nullopt;
  return DecodeObject<T>(Deref(v, std::string(SaveClassOf<T>().name)));
}

template <class T>
T SaveDecoder::RequiredRecord(const NrbfObject& object, const Matching& m, size_t j) {
  PathScope scope(*this, m.as->members[j].name);
  return DecodeObject<T>(Deref(Member(object, m, j), std::string(SaveClassOf<T>().name)));
}

// Reads a list object in three steps: its size and backing array, the checks that tie them
// together, then the entries in use. Slots 0, 1 and 2 are the schema positions of the array, the
// size and a further Int32.
template <class E>
std::vector<std::optional<E>> SaveDecoder::List(const NrbfObject& object, const Matching& m, size_t j) {
  PathScope scope(*this, m.as->members[j].name);
  const std::string_view element = SaveClassOf<E>().name;
  const NrbfObject& list = Deref(Member(object, m, j), "list of " + std::string(element));
  VisitScope visitList(*this, list);
  const Matching& lm = Open(list, SaveSchema::LIST, element);
  // Recorded while the path still ends in the list's own name, which is the form ListOffset
  // compares against.
  listOffsets_.emplace_back(Path(), list.offset);

  const NrbfValue& sizeValue = Primitive(list, lm, 1, NrbfPrimitiveType::Int32);
  // The value is dropped; the call is there to refuse a member of the wrong type.
  Primitive(list, lm, 2, NrbfPrimitiveType::Int32);
  const NrbfObject* array = nullptr;
  {
    // This scope is limited to the block so that "_items" shows in errors about the array but not
    // in the paths of entries.
    PathScope items(*this, "_items");
    array = &Deref(Member(list, lm, 0), "array of " + std::string(element));
    const bool oneDimensional = array->kind == NrbfObject::Kind::Array &&
                                (array->record == NrbfRecordType::ArraySingleObject ||
                                 (array->record == NrbfRecordType::BinaryArray && array->rank == 1 &&
                                  (array->arrayType == NrbfArrayType::Single ||
                                   (array->arrayType == NrbfArrayType::SingleOffset && array->lowerBound == 0))));
    const NrbfMemberType& et = array->elementType;
    const bool elementsFit = et.binaryType == NrbfBinaryType::Object || (IsClassType(et) && et.typeName == element);
    // A plain Object array passes, since the class of each entry is checked when it is opened.
    if (!oneDimensional || !elementsFit) {
      Fail(array->offset, "expected a one-dimensional zero-based array of " + std::string(element));
    }
  }
  VisitScope visitArray(*this, *array);
  const auto size = static_cast<int32_t>(sizeValue.bits);
  // The array may be longer than the list: with 4 slots and a size of 3 the last slot is ignored.
  // The negative test comes first because the unsigned cast would turn -1 into a huge number.
  if (size < 0 || static_cast<uint32_t>(size) > array->valueCount) {
    Fail(sizeValue.offset,
         "list size " + std::to_string(size) + " is outside its array of " + std::to_string(array->valueCount));
  }
  // The total runs across all lists, and a list reached by several references counts each time. It
  // is checked before the reserve, so a small document cannot expand into huge results.
  entries_ += static_cast<uint64_t>(size);
  if (entries_ > MAX_ENTRIES) Fail(list.offset, "lists hold more than " + std::to_string(MAX_ENTRIES) + " entries");

  std::vector<std::optional<E>> result;
  result.reserve(static_cast<size_t>(size));
  for (int32_t i = 0; i < size; ++i) {
    PathScope entry(*this, {}, i);
    // Values of all arrays lie in one flat table: with firstValue 40, entry 2 is value 42. The
    // size check above keeps the index inside this array.
    const NrbfValue& v = document_.values[array->firstValue + static_cast<uint32_t>(i)];
    if (v.kind == NrbfValue::Kind::Null) {
      // Null entries keep their place, so the indices of later entries stay the same as in the
      // file.
      result.emplace_back(std::nullopt);
    } else {
      result.emplace_back(DecodeObject<E>(Deref(v, std::string(SaveClassOf<E>().name))));
    }
  }
  return result;
}

// `j` counts the fields of T and also indexes the members of its SaveClass, so both must list them
// in the same order. The overloads of MemberValue pick the decoding from the field's C++ type.
template <class T>
void SaveDecoder::Decode(const NrbfObject& o, T& r) {
  static_assert(std::tuple_size_v<decltype(T::Members())> <= MAX_CLASS_MEMBERS);
  const Matching& m = Open(o, SaveClassOf<T>());
  ForEachSaveField<T>([&](const auto& field, size_t j) { MemberValue(o, m, j, r.*field.member); });
}

// Looks the member up again on failure just to get its offset. NaN and both infinities are
// refused; range is not checked here.
void SaveDecoder::MemberValue(const NrbfObject& o, const Matching& m, size_t j, double& v) {
  v = Double(o, m, j);
  // The only saved numbers of this kind are time stamps: 0 or a real clock reading. Anything
  // else would poison the idle reward.
  if (!std::isfinite(v)) {
    PathScope scope(*this, m.as->members[j].name);
    Fail(Member(o, m, j).offset, "time stamp is not a finite number");
  }
}

// The template bodies live in this source file, so DecodeRoot must be instantiated here for each
// record type that other code decodes as a root.
#define VERDANT_SAVE_DECODE(T) template SaveResult<T> SaveDecoder::DecodeRoot();
VERDANT_SAVE_RECORDS(VERDANT_SAVE_DECODE)
#undef VERDANT_SAVE_DECODE

}  // namespace verdant
