#include "persistence/GameData.h"

#include "boosters/BoosterManager.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "garden/Garden.h"
#include "garden/Plant.h"
#include "garden/PlantSet.h"
#include "items/Item.h"
#include "items/ItemInventory.h"
#include "plants/PlantInventory.h"
#include "persistence/Login.h"
#include "plants/PlantShop.h"
#include "rewards/GameReward.h"
#include "rewards/RewardManager.h"
#include "wheel/SpinManager.h"

namespace verdant {

namespace {

template <class Data, class Live>
std::vector<std::optional<Data>> Entries(const std::vector<std::shared_ptr<Live>>& live) {
  std::vector<std::optional<Data>> out;
  out.reserve(live.size());
  for (const std::shared_ptr<Live>& entry : live) {
    if (entry) {
      out.emplace_back(Data::From(*entry));
    } else {
      out.emplace_back(std::nullopt);  // an empty slot
    }
  }
  return out;
}

}  // namespace

PlayerData PlayerData::From(const Player& player) {
  return {player.level, player.currentExp, player.gold, player.ruby, player.power};
}

PlantData PlantData::From(const Plant& plant) {
  return {plant.id, plant.generation, plant.level, plant.inGarden, plant.inPlantShop, plant.inPlantInventory};
}

ItemData ItemData::From(const Item& item) { return {item.id, item.level, item.amount, item.isHanging}; }

GardenData GardenData::From(const Garden& garden) {
  return {Entries<PlantData>(garden.plants), Entries<ItemData>(garden.items)};
}

PlantInventoryData PlantInventoryData::From(const PlantInventory& plantInventory) {
  return {Entries<PlantData>(plantInventory.plants)};
}

PlantShopData PlantShopData::From(const PlantShop& plantShop, const PlantSet& plantSet) {
  PlantShopData data;
  data.plantDatas.reserve(GameController::NUMBER_OF_PLANTS);
  for (int32_t i = 0; i < GameController::NUMBER_OF_PLANTS; ++i) {
    const auto index = static_cast<size_t>(i);
    if (index < plantShop.plants.size() && plantShop.plants[index]) {
      data.plantDatas.emplace_back(PlantData::From(*plantShop.plants[index]));
      continue;
    }
    // No entry at this index: the fresh offer a new game would have there (not put into the shop).
    const bool known = index < plantSet.plantSet.size() && plantSet.plantSet[index];
    data.plantDatas.emplace_back(PlantData{known ? plantSet.plantSet[index]->id : i, 1, 0, false, true, false});
  }
  return data;
}

ItemInventoryData ItemInventoryData::From(const ItemInventory& itemInventory) {
  return {Entries<ItemData>(itemInventory.items)};
}

RewardData RewardData::From(const GameReward& reward) {
  return {reward.rewardType, reward.amount, reward.isBonused, reward.bonusPercent};
}

RewardManagerData RewardManagerData::From(const RewardManager& rewardManager) {
  RewardManagerData data;
  for (const GameRewardPtr& r : rewardManager.rewards) {
    if (r) data.rewardDatas.emplace_back(RewardData::From(*r));
  }
  return data;
}

SpinData SpinData::From(const SpinManager& spinManager) { return SpinData{spinManager.JackpotPrize()}; }
LoginData LoginData::From(const Login& login) { return {login.SaveTimestamp()}; }

GameData GameData::From(const GameController& gameController) {
  const GameController& gc = gameController;
  GameData data;
  // Save sections, in file order. A section whose manager is missing (a bare controller made
  // outside the main scene) is written as the value a new game has (empty lists, a zero
  // jackpot, no known time), which the reader accepts.
  if (gc.player) data.playerData = PlayerData::From(*gc.player);
  if (gc.garden) data.gardenData = GardenData::From(*gc.garden);
  if (gc.plantInventory) data.plantInventoryData = PlantInventoryData::From(*gc.plantInventory);
  if (gc.plantShop && gc.plantSet) data.plantShopData = PlantShopData::From(*gc.plantShop, *gc.plantSet);
  if (gc.itemInventory) data.itemInventoryData = ItemInventoryData::From(*gc.itemInventory);
  if (gc.rewardManager) data.rewardManagerData = RewardManagerData::From(*gc.rewardManager);
  if (gc.boosterManager) data.boosterListData = gc.boosterManager->GetBoosterListData();
  data.spinData = gc.spinManager ? SpinData::From(*gc.spinManager) : SpinData{};
  data.loginData = gc.login ? LoginData::From(*gc.login) : LoginData{};
  return data;
}

}  // namespace verdant
