#pragma once

#include <cstdint>

#include "persistence/GameData.h"

namespace verdant::samples {

// A new game saved at once: one garden row of empty slots, 20 empty inventory slots, the 50
// first-generation shop offers, one material item per item kind, every booster at level 1.
inline GameData NewGame() {
  GameData g;
  g.playerData = PlayerData{1, 0, 2000, 100, 0};
  g.gardenData.plantDatas.assign(4, std::nullopt);
  g.gardenData.itemDatas.assign(4, std::nullopt);
  g.plantInventoryData.plantDatas.assign(20, std::nullopt);
  for (int32_t i = 0; i < 50; ++i) g.plantShopData.plantDatas.push_back(PlantData{i, 1, 0, false, true, false});
  for (int32_t i = 17; i >= 0; --i) g.itemInventoryData.itemDatas.push_back(ItemData{i, 1, 0, false});
  for (int32_t i = 0; i < 4; ++i) g.boosterListData.boosters.push_back(BoosterData{i, 1});
  g.spinData = SpinData{0};
  g.loginData = LoginData{0.0};
  return g;
}

// A long-played game: 200 garden rows (at the level that buys them), a full inventory, 500
// items, ten rewards, four boosters.
inline GameData LargeGame() {
  GameData g;
  g.playerData = PlayerData{3980, 912345678901LL, 4'000'000'000'000'000'000LL, 123456, 77};
  for (int32_t slot = 0; slot < 800; ++slot) {
    if (slot % 7 == 3) {
      g.gardenData.plantDatas.emplace_back(std::nullopt);
    } else {
      g.gardenData.plantDatas.push_back(PlantData{slot % 50, 1 + slot % 5, 1 + slot % 40, true, slot % 3 == 0, false});
    }
    if (slot % 5 == 0) {
      g.gardenData.itemDatas.emplace_back(std::nullopt);
    } else {
      g.gardenData.itemDatas.push_back(ItemData{slot % 18, 1 + slot % 30, slot % 9, true});
    }
  }
  for (int32_t i = 0; i < 20; ++i)
    g.plantInventoryData.plantDatas.push_back(PlantData{i * 2, 2, 40, false, false, true});
  for (int32_t i = 0; i < 50; ++i)
    g.plantShopData.plantDatas.push_back(PlantData{i, 3 + i % 4, i % 41, false, true, false});
  for (int32_t i = 0; i < 500; ++i) {
    g.itemInventoryData.itemDatas.push_back(ItemData{i % 18, 1 + i % 30, i % 4, i % 11 == 0});
  }
  for (int32_t i = 0; i < 10; ++i) {
    g.rewardManagerData.rewardDatas.push_back(
        RewardData{i % 3 == 0 ? RewardType::Ruby : RewardType::Gold, 1000LL * i + 7, i % 2 == 0, 5 * i});
  }
  for (int32_t i = 0; i < 4; ++i) g.boosterListData.boosters.push_back(BoosterData{i, 10 + i});
  g.spinData = SpinData{2500};
  g.loginData = LoginData{1718000000.0};
  return g;
}

}  // namespace verdant::samples
