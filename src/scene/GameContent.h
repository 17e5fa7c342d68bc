#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "garden/Plant.h"
#include "items/Chest.h"
#include "items/Item.h"
#include "scene/BoosterCatalogue.h"
#include "ui/AudioManager.h"

namespace verdant {

// The authored content and settings that the scenes are built from, read from data/*.json and
// validated field by field at start. A missing or malformed file stops the game with a
// ContentError naming the file and the field.
struct GameContent {
  // settings.json
  AdMode adMode = AdMode::TestMode;
  ReportMode reportMode = ReportMode::TestMode;
  // audio.json: clip names (paths under assets/sounds)
  std::array<std::string, AudioManager::kEffectCount> effectClips;
  std::array<std::string, AudioManager::kLoopCount> loopClips;
  // plants.json: the 50 plant kinds in shop order (templates, ids equal positions)
  std::vector<PlantPtr> plants;
  // items.json: the item catalogue, one template per kind, indexed by id
  std::vector<ItemPtr> itemSet;
  // chests.json: the chest shop's three chests
  std::array<Chest, 3> chests;
  // boosters.json: the four boosters in the booster manager's order
  std::vector<BoosterContent> boosters;

  static GameContent Load(const std::string& dataFolder);
  // The folder shipped with the game's sources.
  static std::string DefaultFolder();
};

}  // namespace verdant
