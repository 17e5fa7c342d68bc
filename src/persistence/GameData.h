#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace verdant {

class GameReward;
class Garden;
class Item;
class ItemInventory;
class Plant;
class PlantInventory;
class PlantSet;
class PlantShop;
class Player;
class RewardManager;
class SpinManager;
class Login;
struct SaveManagers;

// The saved records: a plain snapshot of each saved subsystem, rooted in GameData. A null list
// entry (std::nullopt) is an empty slot.
//
// Each record states its members once, in Members(): name in the file and field, in the order
// the file carries them. The schema, the stream writer and reader and the JSON mirror all walk
// that one list, so adding a member to a record is one edit here. A record is built from its
// live object by From(); the default member values are what a reader gets for a record the
// file does not carry.
//
// A section of the save (one GameData member) is kept by its subsystem, which states its three
// parts side by side in its own folder (see persistence/SaveSection.h): the record built from
// its live objects (the record's From), the new-game default and the load step. Adding a
// section: its record and its member here, its section beside the subsystem, and its line in
// the table of persistence/SaveSection.cpp, at its member's place in the file order.

// A member of a saved record: its name in the file and the field that holds it.
template <class Record, class Type>
struct SaveField {
  std::string_view name;
  Type Record::*member;
};
template <class Record, class Type>
constexpr SaveField<Record, Type> Field(std::string_view name, Type Record::*member) {
  return {name, member};
}

// Kind of a stored butterfly reward; carried in the file as a 32-bit enum.
enum class RewardType : int32_t { Gold = 0, Ruby = 1 };

// The player's level and currencies.
struct PlayerData {
  int32_t level = 1;
  int64_t currentExp = 0;
  int64_t gold = 0;
  int64_t ruby = 0;
  int64_t power = 0;

  static constexpr std::string_view kClassName = "PlayerData";
  static constexpr auto Members() {
    return std::tuple{Field("level", &PlayerData::level), Field("currentExp", &PlayerData::currentExp),
                      Field("gold", &PlayerData::gold), Field("ruby", &PlayerData::ruby),
                      Field("power", &PlayerData::power)};
  }
  static PlayerData From(const Player& player);
  bool operator==(const PlayerData&) const = default;
};

// One plant: a garden slot's, an inventory slot's or a shop line's.
struct PlantData {
  int32_t id = 0;  // catalogue index 0..49
  int32_t generation = 1;
  int32_t level = 0;
  bool inGarden = false;
  bool inPlantShop = false;
  bool inPlantInventory = false;

  static constexpr std::string_view kClassName = "PlantData";
  static constexpr auto Members() {
    return std::tuple{Field("id", &PlantData::id),
                      Field("generation", &PlantData::generation),
                      Field("level", &PlantData::level),
                      Field("inGarden", &PlantData::inGarden),
                      Field("inPlantShop", &PlantData::inPlantShop),
                      Field("inPlantInventory", &PlantData::inPlantInventory)};
  }
  static PlantData From(const Plant& plant);
  bool operator==(const PlantData&) const = default;
};

// One item, hung in the garden or kept in the item inventory (or both: a hung item is saved twice).
struct ItemData {
  int32_t id = 0;
  int32_t level = 1;
  int32_t amount = 0;
  bool isHanging = false;

  static constexpr std::string_view kClassName = "ItemData";
  static constexpr auto Members() {
    return std::tuple{Field("id", &ItemData::id), Field("level", &ItemData::level), Field("amount", &ItemData::amount),
                      Field("isHanging", &ItemData::isHanging)};
  }
  static ItemData From(const Item& item);
  bool operator==(const ItemData&) const = default;
};

// The garden's slots, four plant slots and four item slots per garden row.
struct GardenData {
  std::vector<std::optional<PlantData>> plantDatas;
  std::vector<std::optional<ItemData>> itemDatas;

  static constexpr std::string_view kClassName = "GardenData";
  static constexpr auto Members() {
    return std::tuple{Field("plantDatas", &GardenData::plantDatas), Field("itemDatas", &GardenData::itemDatas)};
  }
  static GardenData From(const Garden& garden);
  bool operator==(const GardenData&) const = default;
};

// The plant inventory's 20 slots.
struct PlantInventoryData {
  std::vector<std::optional<PlantData>> plantDatas;

  static constexpr std::string_view kClassName = "PlantInventoryData";
  static constexpr auto Members() { return std::tuple{Field("plantDatas", &PlantInventoryData::plantDatas)}; }
  static PlantInventoryData From(const PlantInventory& plantInventory);
  bool operator==(const PlantInventoryData&) const = default;
};

// The plant shop's 50 lines, by shop index.
struct PlantShopData {
  std::vector<std::optional<PlantData>> plantDatas;

  static constexpr std::string_view kClassName = "PlantShopData";
  static constexpr auto Members() { return std::tuple{Field("plantDatas", &PlantShopData::plantDatas)}; }
  // An index the shop holds no plant at is written as the fresh offer it would have there.
  static PlantShopData From(const PlantShop& plantShop, const PlantSet& plantSet);
  bool operator==(const PlantShopData&) const = default;
};

// Every item of the item inventory, hung ones included.
struct ItemInventoryData {
  std::vector<std::optional<ItemData>> itemDatas;

  static constexpr std::string_view kClassName = "ItemInventoryData";
  static constexpr auto Members() { return std::tuple{Field("itemDatas", &ItemInventoryData::itemDatas)}; }
  static ItemInventoryData From(const ItemInventory& itemInventory);
  bool operator==(const ItemInventoryData&) const = default;
};

// One stored butterfly reward.
struct RewardData {
  RewardType rewardType = RewardType::Gold;
  int64_t amount = 0;
  bool isBonused = false;
  int32_t bonusPercent = 0;

  static constexpr std::string_view kClassName = "RewardData";
  static constexpr auto Members() {
    return std::tuple{Field("rewardType", &RewardData::rewardType), Field("amount", &RewardData::amount),
                      Field("isBonused", &RewardData::isBonused), Field("bonusPercent", &RewardData::bonusPercent)};
  }
  static RewardData From(const GameReward& reward);
  bool operator==(const RewardData&) const = default;
};

// The stored rewards in slot order (at most ten).
struct RewardManagerData {
  std::vector<std::optional<RewardData>> rewardDatas;

  static constexpr std::string_view kClassName = "RewardManagerData";
  static constexpr auto Members() { return std::tuple{Field("rewardDatas", &RewardManagerData::rewardDatas)}; }
  // One entry per stored reward, in slot order; the live list has no gaps, so none is null.
  static RewardManagerData From(const RewardManager& rewardManager);
  bool operator==(const RewardManagerData&) const = default;
};

// One booster's upgrade level.
struct BoosterData {
  int32_t id = 0;
  int32_t level = 1;

  static constexpr std::string_view kClassName = "BoosterData";
  static constexpr auto Members() {
    return std::tuple{Field("id", &BoosterData::id), Field("level", &BoosterData::level)};
  }
  bool operator==(const BoosterData&) const = default;
};

// The boosters in the booster manager's order.
struct BoosterListData {
  std::vector<std::optional<BoosterData>> boosters;

  static constexpr std::string_view kClassName = "BoosterListData";
  static constexpr auto Members() { return std::tuple{Field("boosters", &BoosterListData::boosters)}; }
  bool operator==(const BoosterListData&) const = default;
};

// The lucky wheel's growing jackpot.
struct SpinData {
  int32_t jackpotPrize = 0;

  static SpinData From(const SpinManager& spinManager);

  static constexpr std::string_view kClassName = "SpinData";
  static constexpr auto Members() { return std::tuple{Field("jackpotPrize", &SpinData::jackpotPrize)}; }
  bool operator==(const SpinData&) const = default;
};

// When the game was last saved, for the idle reward.
struct LoginData {
  double lastTimeStamp = 0;  // seconds since 1970-01-01 00:00 UTC; 0 when no network time was known

  static LoginData From(const Login& login);

  static constexpr std::string_view kClassName = "LoginData";
  static constexpr auto Members() { return std::tuple{Field("lastTimeStamp", &LoginData::lastTimeStamp)}; }
  bool operator==(const LoginData&) const = default;
};

// The root of the save. The game always writes all nine members; a file may lack the player,
// wheel or login record (a null reference), which loading replaces by new-game values.
struct GameData {
  std::optional<PlayerData> playerData;
  GardenData gardenData;
  PlantInventoryData plantInventoryData;
  PlantShopData plantShopData;
  ItemInventoryData itemInventoryData;
  RewardManagerData rewardManagerData;
  BoosterListData boosterListData;
  std::optional<SpinData> spinData;
  std::optional<LoginData> loginData;

  static constexpr std::string_view kClassName = "GameData";
  static constexpr auto Members() {
    return std::tuple{Field("playerData", &GameData::playerData),
                      Field("gardenData", &GameData::gardenData),
                      Field("plantInventoryData", &GameData::plantInventoryData),
                      Field("plantShopData", &GameData::plantShopData),
                      Field("itemInventoryData", &GameData::itemInventoryData),
                      Field("rewardManagerData", &GameData::rewardManagerData),
                      Field("boosterListData", &GameData::boosterListData),
                      Field("spinData", &GameData::spinData),
                      Field("loginData", &GameData::loginData)};
  }
  // The snapshot of the live game: each section's record from its managers, in file order.
  static GameData From(const SaveManagers& managers);
  bool operator==(const GameData&) const = default;
};

// Every record class, for code that handles each of them (the schema's class lookup, the
// explicit instantiations of the stream writer and reader).
// clang-format off
#define VERDANT_SAVE_RECORDS(X)                                                            \
  X(GameData) X(PlayerData) X(GardenData) X(PlantData) X(ItemData) X(PlantInventoryData) \
  X(PlantShopData) X(ItemInventoryData) X(RewardManagerData) X(RewardData)                \
  X(BoosterListData) X(BoosterData) X(SpinData) X(LoginData)
// clang-format on

// Calls f(field, index) for each member of a record, in file order.
template <class Record, class F>
constexpr void ForEachSaveField(F&& f) {
  std::apply(
      [&](const auto&... field) {
        size_t index = 0;
        (f(field, index++), ...);
      },
      Record::Members());
}

}  // namespace verdant
