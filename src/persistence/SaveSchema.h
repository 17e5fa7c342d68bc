#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The closed set of classes a save may hold: every record class, the reward enum and the generic
// list. Nothing outside it is ever accepted. Also answers member types for class records that
// carry none.
class SaveSchema : public NrbfSchema {
 public:
  static const SaveClass GAME_DATA;
  static const SaveClass PLAYER_DATA;
  static const SaveClass GARDEN_DATA;
  static const SaveClass PLANT_DATA;
  static const SaveClass ITEM_DATA;
  static const SaveClass PLANT_INVENTORY_DATA;
  static const SaveClass PLANT_SHOP_DATA;
  static const SaveClass ITEM_INVENTORY_DATA;
  static const SaveClass REWARD_MANAGER_DATA;
  static const SaveClass REWARD_DATA;
  static const SaveClass REWARD_TYPE;
  static const SaveClass BOOSTER_LIST_DATA;
  static const SaveClass BOOSTER_DATA;
  static const SaveClass SPIN_DATA;
  static const SaveClass LOGIN_DATA;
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

// The schema class of each record type.
template <class T>
const SaveClass& SaveClassOf();
template <>
const SaveClass& SaveClassOf<GameData>();
template <>
const SaveClass& SaveClassOf<PlayerData>();
template <>
const SaveClass& SaveClassOf<GardenData>();
template <>
const SaveClass& SaveClassOf<PlantData>();
template <>
const SaveClass& SaveClassOf<ItemData>();
template <>
const SaveClass& SaveClassOf<PlantInventoryData>();
template <>
const SaveClass& SaveClassOf<PlantShopData>();
template <>
const SaveClass& SaveClassOf<ItemInventoryData>();
template <>
const SaveClass& SaveClassOf<RewardManagerData>();
template <>
const SaveClass& SaveClassOf<RewardData>();
template <>
const SaveClass& SaveClassOf<BoosterListData>();
template <>
const SaveClass& SaveClassOf<BoosterData>();
template <>
const SaveClass& SaveClassOf<SpinData>();
template <>
const SaveClass& SaveClassOf<LoginData>();

}  // namespace verdant
