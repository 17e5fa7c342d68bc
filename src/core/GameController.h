#pragma once

#include <cstdint>
#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"
#include "items/Item.h"

namespace verdant {

class Animator;
class BonusManager;
class Booster;
class BoosterManager;
class CanvasGroup;
class Garden;
class GardenUI;
class ItemInventory;
class ItemSet;
class Login;
class PlantInventory;
class PlantSet;
class PlantShop;
class Player;
class ReportUI;
class RewardManager;
class RewardSet;
class SpinManager;
struct GameData;
struct ItemData;
struct PlantData;

enum class AdMode : int32_t { TestMode = 0, RealMode = 1 };
enum class ReportMode : int32_t { TestMode = 0, RealMode = 1 };

// Owns one run of the main scene: resolves the managers and loads the game when created,
// starts the autosave when started, and watches the Back key (one press warns, a second within
// three seconds saves and quits). The root from which a save snapshot is taken.
class GameController : public SceneSingleton<GameController> {
 public:
  static constexpr const char* kClassName = "GameController";
  static constexpr int32_t NUMBER_OF_PLANTS = 50;
  static constexpr int32_t MAX_PLANT_LEVEL = 40;
  static constexpr int32_t PLANT_INVENTORY_SPACE = 20;
  static constexpr float AUTOSAVE_FIRST = 300.0f;    // seconds of game time
  static constexpr float AUTOSAVE_PERIOD = 600.0f;   // seconds of game time, in two waits of 300
  static constexpr float BACK_PRESS_WINDOW = 3.0f;   // seconds of game time

  void LoadGame();
  // Load steps, in the order LoadGame runs them; each restores one part of the saved game
  // through the operations play uses (planting, hanging, storing), so bonus totals, slot views
  // and income ticks come up by themselves.
  void LoadCount(const GameData& gameData);
  void LoadPlayerData(const GameData& gameData);
  void LoadPlantGardenDatas(const GameData& gameData);
  void LoadItemGardenDatas(const GameData& gameData);
  void LoadPlantInventoryDatas(const GameData& gameData);
  void LoadPlantShopDatas(const GameData& gameData);
  void LoadItemInventoryData(const GameData& gameData);
  void LoadRewardData(const GameData& gameData);
  void LoadBoosterData(const GameData& gameData);
  void LoadSpinData(const GameData& gameData);
  void LoadLoginData(const GameData& gameData);
  // Whether LoadGame has run to its end; until then nothing may be saved.
  bool IsLoaded() const { return loaded_; }
  void ShowLoadingUI();
  Routine ResetBackPressedCount();
  Routine AutoSave();
  void OnSaveGame();
  Routine SaveGame();
  // The quit path: loading overlay, save at once, quit. Taken by the second Back press, and by
  // closing the window (or the app going to the background) without the warning.
  void SaveAndQuit();
  // The application goes to the background: save and keep running (the player may come back;
  // if the system ends the game there instead, this save is the one that counts).
  void SaveInBackground();

  // Set in the scene.
  AdMode adMode = AdMode::TestMode;
  ReportMode reportMode = ReportMode::TestMode;
  CanvasGroup* loadingCG = nullptr;
  Animator* loadingAnimator = nullptr;

  // Resolved at start-up.
  PlantSet* plantSet = nullptr;
  ItemSet* itemSet = nullptr;
  Player* player = nullptr;
  Garden* garden = nullptr;
  GardenUI* gardenUI = nullptr;
  PlantInventory* plantInventory = nullptr;
  PlantShop* plantShop = nullptr;
  ItemInventory* itemInventory = nullptr;
  BoosterManager* boosterManager = nullptr;
  RewardManager* rewardManager = nullptr;
  RewardSet* rewardSet = nullptr;
  SpinManager* spinManager = nullptr;
  BonusManager* bonusManager = nullptr;
  ReportUI* report = nullptr;
  Login* login = nullptr;

  // Aliases of the managers' own lists.
  std::vector<PlantPtr>* gardenPlants = nullptr;
  std::vector<ItemPtr>* gardenItems = nullptr;
  std::vector<PlantPtr>* shopPlants = nullptr;
  std::vector<PlantPtr>* inventoryPlants = nullptr;
  std::vector<ItemPtr>* inventoryItems = nullptr;
  std::vector<Booster*>* boosters = nullptr;

  bool isBackPressed = false;

  template <class T>
  static void InitNullList(std::vector<T>& list, int32_t count) {
    for (int32_t i = 0; i < count; ++i) list.push_back(T{});
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The plant rule of loading: a clone of the catalogue plant `templateId` with the saved
  // generation, level (kept within lowestLevel..MAX_PLANT_LEVEL) and flags; null if the
  // catalogue has no such plant.
  PlantPtr MakeSavedPlant(int32_t templateId, const PlantData& d, int32_t lowestLevel) const;
  ItemPtr MakeSavedItem(const ItemData& d) const;
  // A loaded plant that is its line's shop entry takes the shop index.
  void ClaimShopEntry(const PlantPtr& plant);

  bool loaded_ = false;
};

}  // namespace verdant
