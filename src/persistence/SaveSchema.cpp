#include "persistence/SaveSchema.h"

#include <array>

namespace verdant {

namespace {

using K = SaveMemberKind;
using P = NrbfPrimitiveType;

constexpr std::array GAME_DATA_MEMBERS{
    SaveMember{"playerData", K::Record, P::None, "PlayerData"},
    SaveMember{"gardenData", K::Record, P::None, "GardenData"},
    SaveMember{"plantInventoryData", K::Record, P::None, "PlantInventoryData"},
    SaveMember{"plantShopData", K::Record, P::None, "PlantShopData"},
    SaveMember{"itemInventoryData", K::Record, P::None, "ItemInventoryData"},
    SaveMember{"rewardManagerData", K::Record, P::None, "RewardManagerData"},
    SaveMember{"boosterListData", K::Record, P::None, "BoosterListData"},
    SaveMember{"spinData", K::Record, P::None, "SpinData"},
    SaveMember{"loginData", K::Record, P::None, "LoginData"},
};
constexpr std::array PLAYER_DATA_MEMBERS{
    SaveMember{"level", K::Primitive, P::Int32, {}},  SaveMember{"currentExp", K::Primitive, P::Int64, {}},
    SaveMember{"gold", K::Primitive, P::Int64, {}},   SaveMember{"ruby", K::Primitive, P::Int64, {}},
    SaveMember{"power", K::Primitive, P::Int64, {}},
};
constexpr std::array GARDEN_DATA_MEMBERS{
    SaveMember{"plantDatas", K::List, P::None, "PlantData"},
    SaveMember{"itemDatas", K::List, P::None, "ItemData"},
};
constexpr std::array PLANT_DATA_MEMBERS{
    SaveMember{"id", K::Primitive, P::Int32, {}},
    SaveMember{"generation", K::Primitive, P::Int32, {}},
    SaveMember{"level", K::Primitive, P::Int32, {}},
    SaveMember{"inGarden", K::Primitive, P::Boolean, {}},
    SaveMember{"inPlantShop", K::Primitive, P::Boolean, {}},
    SaveMember{"inPlantInventory", K::Primitive, P::Boolean, {}},
};
constexpr std::array ITEM_DATA_MEMBERS{
    SaveMember{"id", K::Primitive, P::Int32, {}},
    SaveMember{"level", K::Primitive, P::Int32, {}},
    SaveMember{"amount", K::Primitive, P::Int32, {}},
    SaveMember{"isHanging", K::Primitive, P::Boolean, {}},
};
constexpr std::array PLANT_LIST_MEMBERS{SaveMember{"plantDatas", K::List, P::None, "PlantData"}};
constexpr std::array ITEM_LIST_MEMBERS{SaveMember{"itemDatas", K::List, P::None, "ItemData"}};
constexpr std::array REWARD_MANAGER_DATA_MEMBERS{SaveMember{"rewardDatas", K::List, P::None, "RewardData"}};
constexpr std::array REWARD_DATA_MEMBERS{
    SaveMember{"rewardType", K::Enum, P::None, "RewardType"},
    SaveMember{"amount", K::Primitive, P::Int64, {}},
    SaveMember{"isBonused", K::Primitive, P::Boolean, {}},
    SaveMember{"bonusPercent", K::Primitive, P::Int32, {}},
};
constexpr std::array REWARD_TYPE_MEMBERS{SaveMember{"value__", K::Primitive, P::Int32, {}}};
constexpr std::array BOOSTER_LIST_DATA_MEMBERS{SaveMember{"boosters", K::List, P::None, "BoosterData"}};
constexpr std::array BOOSTER_DATA_MEMBERS{
    SaveMember{"id", K::Primitive, P::Int32, {}},
    SaveMember{"level", K::Primitive, P::Int32, {}},
};
constexpr std::array SPIN_DATA_MEMBERS{SaveMember{"jackpotPrize", K::Primitive, P::Int32, {}}};
constexpr std::array LOGIN_DATA_MEMBERS{SaveMember{"lastTimeStamp", K::Primitive, P::Double, {}}};
constexpr std::array LIST_MEMBERS{
    SaveMember{"_items", K::Items, P::None, {}},
    SaveMember{"_size", K::Primitive, P::Int32, {}},
    SaveMember{"_version", K::Primitive, P::Int32, {}},
};

}  // namespace

const SaveClass SaveSchema::GAME_DATA{"GameData", GAME_DATA_MEMBERS};
const SaveClass SaveSchema::PLAYER_DATA{"PlayerData", PLAYER_DATA_MEMBERS};
const SaveClass SaveSchema::GARDEN_DATA{"GardenData", GARDEN_DATA_MEMBERS};
const SaveClass SaveSchema::PLANT_DATA{"PlantData", PLANT_DATA_MEMBERS};
const SaveClass SaveSchema::ITEM_DATA{"ItemData", ITEM_DATA_MEMBERS};
const SaveClass SaveSchema::PLANT_INVENTORY_DATA{"PlantInventoryData", PLANT_LIST_MEMBERS};
const SaveClass SaveSchema::PLANT_SHOP_DATA{"PlantShopData", PLANT_LIST_MEMBERS};
const SaveClass SaveSchema::ITEM_INVENTORY_DATA{"ItemInventoryData", ITEM_LIST_MEMBERS};
const SaveClass SaveSchema::REWARD_MANAGER_DATA{"RewardManagerData", REWARD_MANAGER_DATA_MEMBERS};
const SaveClass SaveSchema::REWARD_DATA{"RewardData", REWARD_DATA_MEMBERS};
const SaveClass SaveSchema::REWARD_TYPE{"RewardType", REWARD_TYPE_MEMBERS};
const SaveClass SaveSchema::BOOSTER_LIST_DATA{"BoosterListData", BOOSTER_LIST_DATA_MEMBERS};
const SaveClass SaveSchema::BOOSTER_DATA{"BoosterData", BOOSTER_DATA_MEMBERS};
const SaveClass SaveSchema::SPIN_DATA{"SpinData", SPIN_DATA_MEMBERS};
const SaveClass SaveSchema::LOGIN_DATA{"LoginData", LOGIN_DATA_MEMBERS};
const SaveClass SaveSchema::LIST{{}, LIST_MEMBERS};

template <> const SaveClass& SaveClassOf<GameData>() { return SaveSchema::GAME_DATA; }
template <> const SaveClass& SaveClassOf<PlayerData>() { return SaveSchema::PLAYER_DATA; }
template <> const SaveClass& SaveClassOf<GardenData>() { return SaveSchema::GARDEN_DATA; }
template <> const SaveClass& SaveClassOf<PlantData>() { return SaveSchema::PLANT_DATA; }
template <> const SaveClass& SaveClassOf<ItemData>() { return SaveSchema::ITEM_DATA; }
template <> const SaveClass& SaveClassOf<PlantInventoryData>() { return SaveSchema::PLANT_INVENTORY_DATA; }
template <> const SaveClass& SaveClassOf<PlantShopData>() { return SaveSchema::PLANT_SHOP_DATA; }
template <> const SaveClass& SaveClassOf<ItemInventoryData>() { return SaveSchema::ITEM_INVENTORY_DATA; }
template <> const SaveClass& SaveClassOf<RewardManagerData>() { return SaveSchema::REWARD_MANAGER_DATA; }
template <> const SaveClass& SaveClassOf<RewardData>() { return SaveSchema::REWARD_DATA; }
template <> const SaveClass& SaveClassOf<BoosterListData>() { return SaveSchema::BOOSTER_LIST_DATA; }
template <> const SaveClass& SaveClassOf<BoosterData>() { return SaveSchema::BOOSTER_DATA; }
template <> const SaveClass& SaveClassOf<SpinData>() { return SaveSchema::SPIN_DATA; }
template <> const SaveClass& SaveClassOf<LoginData>() { return SaveSchema::LOGIN_DATA; }

const SaveClass* SaveSchema::FindClass(std::string_view name) {
  static const SaveClass* const ALL[] = {
      &GAME_DATA,     &PLAYER_DATA,          &GARDEN_DATA,         &PLANT_DATA, &ITEM_DATA,
      &PLANT_INVENTORY_DATA, &PLANT_SHOP_DATA, &ITEM_INVENTORY_DATA, &REWARD_MANAGER_DATA,
      &REWARD_DATA,   &REWARD_TYPE,          &BOOSTER_LIST_DATA,   &BOOSTER_DATA, &SPIN_DATA, &LOGIN_DATA,
  };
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
    inner = rest.substr(2, rest.size() - 4);
    // An assembly-qualified argument: the class name ends at the first comma.
    inner = inner.substr(0, inner.find(','));
  } else if (rest.starts_with("[") && rest.ends_with("]") && rest.size() >= 2) {
    inner = rest.substr(1, rest.size() - 2);
  } else {
    return std::nullopt;
  }
  while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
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
    if (!element || FindClass(*element) == nullptr) return "unknown class \"" + className + "\"";
    c = &LIST;
  }
  types.clear();
  for (const std::string& name : memberNames) {
    const SaveMember* found = nullptr;
    for (const SaveMember& m : c->members) {
      if (m.name == name) found = &m;
    }
    if (found == nullptr) return "class " + className + " has no member \"" + name + "\"";
    switch (found->kind) {
      case K::Primitive: types.push_back(NrbfMemberType::Of(found->primitive)); break;
      case K::Record:
      case K::Enum: types.push_back(NrbfMemberType::SystemClass(std::string(found->className))); break;
      case K::List: types.push_back(NrbfMemberType::SystemClass(ListTypeName(found->className, {}))); break;
      case K::Items: types.push_back(NrbfMemberType::SystemClass(std::string(*element) + "[]")); break;
    }
  }
  return {};
}

}  // namespace verdant
