#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "garden/Plant.h"
#include "items/Item.h"
#include "persistence/GameData.h"

namespace verdant {

class BonusManager;
class BoosterManager;
class Garden;
class ItemInventory;
class ItemSet;
class Login;
class PlantInventory;
class PlantSet;
class PlantShop;
class Player;
class RewardManager;
class RewardSet;
class SpinManager;

// The live objects a save is built from and loaded into: the main scene's managers and the
// catalogues the loaded records are cloned from. Filled by the game controller; a null
// manager (a bare controller made outside the main scene) saves as a new game's value.
struct SaveManagers {
  Player* player = nullptr;
  Garden* garden = nullptr;
  PlantInventory* plantInventory = nullptr;
  PlantShop* plantShop = nullptr;
  PlantSet* plantSet = nullptr;
  ItemInventory* itemInventory = nullptr;
  ItemSet* itemSet = nullptr;
  RewardManager* rewardManager = nullptr;
  RewardSet* rewardSet = nullptr;
  BoosterManager* boosterManager = nullptr;
  BonusManager* bonusManager = nullptr;
  SpinManager* spinManager = nullptr;
  Login* login = nullptr;
};

// One section of the save: a member of GameData and the subsystem that keeps it. The subsystem
// states the section's three parts side by side, in its own folder (garden/GardenSection.cpp,
// ...): the record built from its live objects, the new-game default, and the load step, which
// puts the record back through the operations play uses.
//
// Loading runs in two passes over the sections: first `size`, which gives the lists whose length
// the file decides their final length (the garden's slots, the shop's lines), then the garden's
// rows are drawn, then `load`. A new game runs `newGame` of each section and then draws the rows.
struct SaveSection {
  const char* name;  // the GameData member, as the file names it
  void (*save)(const SaveManagers& live, GameData& out);
  void (*size)(const SaveManagers& live, const GameData& saved);  // null: no list to size
  void (*newGame)(const SaveManagers& live);                      // null: nothing to set
  void (*load)(const SaveManagers& live, const GameData& saved);
};

// Every section, in the order the file carries them (the order of GameData's members), which is
// also the order they load in.
std::span<const SaveSection> SaveSections();

// One record per entry of a live list, in list order; an empty slot is written as null.
template <class Data, class Live>
std::vector<std::optional<Data>> SaveEntries(const std::vector<std::shared_ptr<Live>>& live) {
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

// The plant rule of loading: a clone of catalogue plant `templateId` with the saved generation,
// level (kept within lowestLevel..MAX_PLANT_LEVEL) and flags; null if the catalogue has no such
// plant.
PlantPtr PlantFromSave(const PlantSet& plantSet, int32_t templateId, const PlantData& d, int32_t lowestLevel);
// A clone of the saved item's catalogue kind with its level and spare copies; null if the
// catalogue has no such kind.
ItemPtr ItemFromSave(const ItemSet& itemSet, const ItemData& d);

}  // namespace verdant
