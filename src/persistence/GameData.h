#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace verdant {

// The saved records: a plain snapshot of each saved subsystem, rooted in GameData. Members are
// in the order the save file carries them. A null list entry (std::nullopt) is an empty slot.

// Kind of a stored butterfly reward; carried in the file as a 32-bit enum.
enum class RewardType : int32_t { Gold = 0, Ruby = 1 };

// The player's level and currencies.
struct PlayerData {
  int32_t level = 1;
  int64_t currentExp = 0;
  int64_t gold = 0;
  int64_t ruby = 0;
  int64_t power = 0;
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
  bool operator==(const PlantData&) const = default;
};

// One item, hung in the garden or kept in the item inventory (or both: a hung item is saved twice).
struct ItemData {
  int32_t id = 0;
  int32_t level = 1;
  int32_t amount = 0;
  bool isHanging = false;
  bool operator==(const ItemData&) const = default;
};

// The garden's slots, four plant slots and four item slots per garden row.
struct GardenData {
  std::vector<std::optional<PlantData>> plantDatas;
  std::vector<std::optional<ItemData>> itemDatas;
  bool operator==(const GardenData&) const = default;
};

// The plant inventory's 20 slots.
struct PlantInventoryData {
  std::vector<std::optional<PlantData>> plantDatas;
  bool operator==(const PlantInventoryData&) const = default;
};

// The plant shop's 50 lines, by shop index.
struct PlantShopData {
  std::vector<std::optional<PlantData>> plantDatas;
  bool operator==(const PlantShopData&) const = default;
};

// Every item of the item inventory, hung ones included.
struct ItemInventoryData {
  std::vector<std::optional<ItemData>> itemDatas;
  bool operator==(const ItemInventoryData&) const = default;
};

// One stored butterfly reward.
struct RewardData {
  RewardType rewardType = RewardType::Gold;
  int64_t amount = 0;
  bool isBonused = false;
  int32_t bonusPercent = 0;
  bool operator==(const RewardData&) const = default;
};

// The stored rewards in slot order (at most ten).
struct RewardManagerData {
  std::vector<std::optional<RewardData>> rewardDatas;
  bool operator==(const RewardManagerData&) const = default;
};

// One booster's upgrade level.
struct BoosterData {
  int32_t id = 0;
  int32_t level = 1;
  bool operator==(const BoosterData&) const = default;
};

// The boosters in the booster manager's order.
struct BoosterListData {
  std::vector<std::optional<BoosterData>> boosters;
  bool operator==(const BoosterListData&) const = default;
};

// The lucky wheel's growing jackpot.
struct SpinData {
  int32_t jackpotPrize = 0;
  bool operator==(const SpinData&) const = default;
};

// When the game was last saved, for the idle reward.
struct LoginData {
  double lastTimeStamp = 0;  // seconds since 1970-01-01 00:00 UTC; 0 when no network time was known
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
  bool operator==(const GameData&) const = default;
};

}  // namespace verdant
