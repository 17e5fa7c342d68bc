#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "garden/Plant.h"
#include "items/Chest.h"
#include "items/ChestSet.h"
#include "items/Item.h"
#include "scene/AdsContent.h"
#include "scene/BoosterCatalogue.h"
#include "scene/NetworkTimeContent.h"
#include "scene/ContentAssets.h"
#include "scene/RewardContent.h"
#include "scene/SettingsScreenContent.h"
#include "scene/SplashContent.h"
#include "scene/WheelCatalogue.h"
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
  std::array<Chest, ChestSet::CHESTS> chests;
  // settings_screen.json: the store link, the leaderboard title and the policy text
  SettingsScreenContent settingsScreen;
  // Not content: whether the scene carries the debug toggle and panel (the --debug option).
  bool debugPanel = false;
  // boosters.json: the four boosters in the booster manager's order
  std::vector<BoosterContent> boosters;
  // ads.json and rewards.json
  AdsContent ads;
  RewardContent rewards;
  // wheel.json: the lucky wheel's sectors, chances, prizes and spin curves
  WheelContent wheel;
  // time.json: where the launch's network time comes from
  NetworkTimeContent time;
  // splash.json: the splash screen's hints
  SplashContent splash;
  // Every picture and sound name read above, with the file and field naming it
  ContentAssets assets;

  static GameContent Load(const std::string& dataFolder);
#ifdef VERDANT_SOURCE_DIR
  // The folder in the game's sources, for tests and benchmarks (which know where the sources
  // are). The game finds its content folder at start instead.
  static std::string DefaultFolder() { return std::string(VERDANT_SOURCE_DIR) + "/data"; }
#endif
};

}  // namespace verdant
