#include "persistence/GameData.h"

#include "garden/Plant.h"
#include "items/Item.h"
#include "persistence/SaveSection.h"

namespace verdant {

// The records of one plant and one item, which several sections hold. Each section's own
// record is built beside its subsystem (core/PlayerSection.cpp, garden/GardenSection.cpp, ...).
PlantData PlantData::From(const Plant& plant) {
  return {plant.id, plant.generation, plant.level, plant.inGarden, plant.inPlantShop, plant.inPlantInventory};
}

ItemData ItemData::From(const Item& item) { return {item.id, item.level, item.amount, item.isHanging}; }

GameData GameData::From(const SaveManagers& managers) {
  GameData data;
  for (const SaveSection& section : SaveSections()) section.save(managers, data);
  return data;
}

}  // namespace verdant
