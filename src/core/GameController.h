#pragma once

#include <cstdint>
#include <vector>

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"
#include "items/Item.h"
#include "persistence/SaveSection.h"
#include "plants/PlantInventory.h"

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

enum class AdMode : int32_t { TestMode = 0, RealMode = 1 };
enum class ReportMode : int32_t { TestMode = 0, RealMode = 1 };

// Owns one run of the main scene: resolves the managers and loads the game when created,
// starts the autosave when started, and watches the Back key (one press warns, a second within
// three seconds saves and quits) once nothing is left open for it to close. The root from which a save snapshot is
// taken.
class GameController : public SceneSingleton<GameController> {
 public:
  static constexpr const char* kClassName = "GameController";
  static constexpr int32_t NUMBER_OF_PLANTS = 50;
  static constexpr int32_t MAX_PLANT_LEVEL = 40;
  static constexpr int32_t PLANT_INVENTORY_SPACE = PlantInventory::SPACE;
  static constexpr float AUTOSAVE_FIRST = 300.0f;    // seconds of game time
  static constexpr float AUTOSAVE_PERIOD = 600.0f;   // seconds of game time, in two waits of 300
  static constexpr float BACK_PRESS_WINDOW = 3.0f;   // seconds of game time
  static constexpr float SAVE_SOON_DELAY = 3.0f;     // seconds of real time
  static constexpr float SAVE_SOON_SPACING = 10.0f;  // seconds of real time
  static constexpr const char* SAVE_FAILED_NOTICE = "Your progress could not be saved";
  static constexpr const char* NEW_GAME_FAILED_NOTICE =
      "The new game could not be started: the save could not be set aside";

  // A saved game: every section's size step, the garden's rows drawn, every section's load
  // step, in file order (SaveSections). A new game: every section's new-game step, then the rows.
  void LoadGame();
  // The managers a save is built from and loaded into.
  SaveManagers Managers() const;
  // The load steps by name, each restoring one part of the saved game through its section
  // (the section's code sits beside its subsystem) and the operations play uses (planting,
  // hanging, storing), so bonus totals, slot views and income ticks come up by themselves.
  // LoadCount gives the garden's slot lists and the shop's lines their length.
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
  // Back or Escape closes the topmost open thing first (see CloseTopmost); only with nothing
  // open does a press warn, and a second within BACK_PRESS_WINDOW quit.
  bool CloseTopmost();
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
  // Told the outcome of every write of the player's files (and of every save refused): the
  // first failure shows SAVE_FAILED_NOTICE; a later failure shows it again only once a write
  // has succeeded in between, so a disk that stays full does not repeat it at every save.
  void OnWriteResult(bool written);
  // A change too dear to lose to a crash before the next autosave (rubies spent, a garden row
  // bought, a level-up claimed, a chest opened) is saved SAVE_SOON_DELAY seconds later, besides
  // the autosave schedule. However many come, these saves are SAVE_SOON_SPACING seconds of real
  // time apart at least: a burst of purchases makes one save.
  void SaveSoon();
  // SaveSoon on the running game's controller, if there is one.
  static void SaveSoonIfRunning();
  // The player asked to start over (and confirmed): the current save is set aside and the main
  // scene is built afresh on new-game values, which are saved at once so a restart keeps them.
  void StartNewGame();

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
  void OnDestroy() override;

 private:
  bool loaded_ = false;
  bool saveFailureShown_ = false;
  Routine SaveSoonRoutine(float wait);
  bool saveSoonPending_ = false;
  double lastSoonSave_ = -1.0e9;  // real time of the last extra save
  // The next controller to start saves at once: the new game the player asked for.
  static inline bool saveWhenStarted_ = false;
};

}  // namespace verdant
