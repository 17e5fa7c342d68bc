/*
 * Decides which classes a save may name and what type each of their members has. A class name is
 * looked up among the record classes and the reward enum first; a name not found there is tried as
 * a generic list, whose element must itself be a known class. MemberTypes runs that path to supply
 * types for class records that carry none, and reports failure as a message, with an empty string
 * for success.
 */
#include "persistence/SaveSchema.h"

#include <array>

#include "engine/SafeText.h"

namespace verdant {

namespace {

using K = SaveMemberKind;
using P = NrbfPrimitiveType;

constexpr std::array REWARD_TYPE_MEMBERS{SaveMember{"value__", K::Primitive, P::Int32, {}}};
constexpr std::array LIST_MEMBERS{
    SaveMember{"_items", K::Items, P::None, {}},
    SaveMember{"_size", K::Primitive, P::Int32, {}},
    SaveMember{"_version", K::Primitive, P::Int32, {}},
};

}  // namespace

const SaveClass SaveSchema::REWARD_TYPE{"RewardType", REWARD_TYPE_MEMBERS};
const SaveClass SaveSchema::LIST{{}, LIST_MEMBERS};

const SaveClass* SaveSchema::FindClass(std::string_view name) {
#define VERDANT_SAVE_CLASS(T) &SaveClassOf<T>(),
  // Each expansion of the macro ends in a comma, so the last & takes the address of REWARD_TYPE.
  // LIST stays out: its name is empty, and an empty name would otherwise match it.
  static const SaveClass* const ALL[] = {VERDANT_SAVE_RECORDS(VERDANT_SAVE_CLASS) & REWARD_TYPE};
#undef VERDANT_SAVE_CLASS
  for (const SaveClass* c : ALL) {
    if (c->name == name) return c;
  }
  return nullptr;
}

std::optional<std::string_view> SaveSchema::ListElement(std::string_view typeName) {
  if (!typeName.starts_with(LIST_PREFIX)) return std::nullopt;
  std::string_view rest = typeName.substr(LIST_PREFIX.size());
  std::string_view inner;
  if (rest.starts_with("[[") && rest.ends_with("]]") && rest.size() >= 4) {
    // For "[[PlantData, lib]]", 18 characters, this takes the 14 from index 2, "PlantData, lib",
    // which the cut at the comma turns into "PlantData".
    inner = rest.substr(2, rest.size() - 4);
    // An assembly-qualified argument: the class name ends at the first comma.
    inner = inner.substr(0, inner.find(','));
  } else if (rest.starts_with("[") && rest.ends_with("]") && rest.size() >= 2) {
    inner = rest.substr(1, rest.size() - 2);
  } else {
    return std::nullopt;
  }
  while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
  // A bracket, comma or space left inside means a nested list, an array or a second argument, none
  // of which is a plain class name.
  if (inner.empty() || inner.find_first_of("[], ") != std::string_view::npos) return std::nullopt;
  return inner;
}

std::string SaveSchema::ListTypeName(std::string_view element, std::string_view library) {
  std::string name(LIST_PREFIX);
  name += "[[";
  name += element;
  name += ", ";
  name += library;
  name += "]]";
  return name;
}

std::string SaveSchema::MemberTypes(const std::string& className, const std::vector<std::string>& memberNames,
                                    std::vector<NrbfMemberType>& types) const {
  const SaveClass* c = FindClass(className);
  std::optional<std::string_view> element;
  if (c == nullptr) {
    element = ListElement(className);
    if (!element || FindClass(*element) == nullptr) return "unknown class " + SafeText::Quote(className);
    c = &LIST;
  }
  types.clear();
  for (const std::string& name : memberNames) {
    const SaveMember* found = nullptr;
    for (const SaveMember& m : c->members) {
      if (m.name == name) found = &m;
    }
    if (found == nullptr) return "class " + SafeText::Escape(className) + " has no member " + SafeText::Quote(name);
    switch (found->kind) {
      case K::Primitive: types.push_back(NrbfMemberType::Of(found->primitive)); break;
      case K::Record:
      case K::Enum: types.push_back(NrbfMemberType::SystemClass(std::string(found->className))); break;
      // The empty library gives "[[PlantData, ]]", which ListElement still reads back as PlantData
      // because it drops everything from the comma on.
      case K::List: types.push_back(NrbfMemberType::SystemClass(ListTypeName(found->className, {}))); break;
      // Only LIST has a member of kind Items, and c becomes LIST only once element is set, so
      // element holds a value here.
      case K::Items: types.push_back(NrbfMemberType::SystemClass(std::string(*element) + "[]")); break;
    }
  }
  return {};
}

}  // namespace verdant
