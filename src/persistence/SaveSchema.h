#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "persistence/GameData.h"
#include "persistence/NrbfReader.h"

namespace verdant {

// What one member of a saved class holds.
enum class SaveMemberKind : uint8_t {
  Primitive,  // a primitive of `primitive`
  Record,     // a reference to a record of class `className`
  Enum,       // an enum of class `className`, carried as a record with one Int32 `value__`
  List,       // a reference to a generic list of `className` records
  Items,      // the list's array of its element class
};

struct SaveMember {
  std::string_view name;
  SaveMemberKind kind;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  std::string_view className;
};

struct SaveClass {
  std::string_view name;  // empty for the generic list, whose name depends on its element class
  std::span<const SaveMember> members;

  bool IsList() const { return name.empty(); }
};

// How a C++ member type of a record is carried in the file.
template <class T>
struct SaveMemberTraits;
template <>
struct SaveMemberTraits<int32_t> {
  static constexpr SaveMemberKind kind = SaveMemberKind::Primitive;
  static constexpr NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
  static constexpr std::string_view className{};
};
template <>
struct SaveMemberTraits<int64_t> {
  static constexpr SaveMemberKind kind = SaveMemberKind::Primitive;
  static constexpr NrbfPrimitiveType primitive = NrbfPrimitiveType::Int64;
  static constexpr std::string_view className{};
};
template <>
struct SaveMemberTraits<bool> {
  static constexpr SaveMemberKind kind = SaveMemberKind::Primitive;
  static constexpr NrbfPrimitiveType primitive = NrbfPrimitiveType::Boolean;
  static constexpr std::string_view className{};
};
template <>
struct SaveMemberTraits<double> {
  static constexpr SaveMemberKind kind = SaveMemberKind::Primitive;
  static constexpr NrbfPrimitiveType primitive = NrbfPrimitiveType::Double;
  static constexpr std::string_view className{};
};
template <>
struct SaveMemberTraits<RewardType> {
  static constexpr SaveMemberKind kind = SaveMemberKind::Enum;
  static constexpr NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  static constexpr std::string_view className = "RewardType";
};
template <class R>
struct SaveMemberTraits {  // a record
  static constexpr SaveMemberKind kind = SaveMemberKind::Record;
  static constexpr NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  static constexpr std::string_view className = R::kClassName;
};
template <class R>
struct SaveMemberTraits<std::optional<R>> : SaveMemberTraits<R> {};  // a record that may be null
template <class E>
struct SaveMemberTraits<std::vector<std::optional<E>>> {
  static constexpr SaveMemberKind kind = SaveMemberKind::List;
  static constexpr NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  static constexpr std::string_view className = E::kClassName;
};

template <class Record>
constexpr auto MakeSaveMembers() {
  return std::apply(
      [](const auto&... field) {
        return std::array<SaveMember, sizeof...(field)>{SaveMember{
            field.name, SaveMemberTraits<std::remove_cvref_t<decltype(std::declval<Record&>().*field.member)>>::kind,
            SaveMemberTraits<std::remove_cvref_t<decltype(std::declval<Record&>().*field.member)>>::primitive,
            SaveMemberTraits<std::remove_cvref_t<decltype(std::declval<Record&>().*field.member)>>::className}...};
      },
      Record::Members());
}

// The schema of each record class, derived from the record's member list.
template <class Record>
inline constexpr auto kSaveMembers = MakeSaveMembers<Record>();
template <class Record>
inline constexpr SaveClass kSaveClass{Record::kClassName, kSaveMembers<Record>};
template <class Record>
constexpr const SaveClass& SaveClassOf() {
  return kSaveClass<Record>;
}

// The closed set of classes a save may hold: every record class, the reward enum and the generic
// list. Nothing outside it is ever accepted. Also answers member types for class records that
// carry none.
class SaveSchema : public NrbfSchema {
 public:
  static const SaveClass REWARD_TYPE;
  static const SaveClass LIST;  // System.Collections.Generic.List`1 of some record class

  static constexpr std::string_view LIST_PREFIX = "System.Collections.Generic.List`1";

  // The record or enum class of that exact name, or null.
  static const SaveClass* FindClass(std::string_view name);
  // The element class name of a generic list type name ("...List`1[[PlantData, lib]]" or
  // "...List`1[PlantData]"), whatever library it names; nullopt if it is not a list type name.
  static std::optional<std::string_view> ListElement(std::string_view typeName);
  static std::string ListTypeName(std::string_view element, std::string_view library);

  std::string MemberTypes(const std::string& className, const std::vector<std::string>& memberNames,
                          std::vector<NrbfMemberType>& types) const override;
};

}  // namespace verdant
