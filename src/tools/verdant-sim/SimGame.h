#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/LocalAdSdk.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryStorage.h"
#include "scene/GameContent.h"

namespace verdant {

class BonusManager;
class BoosterManager;
class BoosterTimer;
class Garden;
class GardenUI;
class ItemSet;
class Player;
class PlantShop;
class PlantShopUI;
class RewardManager;
class Butterfly;
class ItemInventorySlotUI;
class ItemInventoryUI;
class Scene;
class SpriteRenderer;
class Wander;

// Where a gold or experience gain came from, for the measurements.
enum class GainSource { Garden, Taps, Pesticide, Butterflies, LevelUps, IdleReward, Other };

// The real main scene on the headless host, played by a simulated player: the data folder,
// the web (the time addresses answer the simulated time, the advertisement addresses answer at
// once) and the local advertisement network are the game's own, the clock is manual and nothing
// is drawn. Time is the player's: it runs on while the game is closed ("away").
//
// Stepping: every frame is 1/60 s. When `jump` is on and the scene is at rest (nothing waits a
// frame, no animation plays, no advertisement or web answer is under way), the frames up to the
// next timed wake-up are skipped, their clocks advanced exactly as a frame advances them; the
// frames that run are the very frames stepping would run with something to do, so both ways
// play the same game.
class SimGame {
 public:
  struct Settings {
    uint64_t seed = 1;
    bool adverts = false;  // the advertisement network loads and shows; otherwise it is offline
    bool jump = true;
    std::string dataFolder;                // the game's content; empty: the source tree's data/
    std::optional<std::string> saveBytes;  // a save to continue
  };
  static constexpr double kEpoch = 1700000000.0;  // the network time of the first launch

  explicit SimGame(Settings settings);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  // --- time --------------------------------------------------------------------------------
  // Seconds of the player's time since the simulation began (play and absences).
  double Now() const { return awaySeconds_ + PlayedSeconds(); }
  double PlayedSeconds() const;
  // Runs the frames up to the next one in which something is due (the game's next wake-up, the
  // player's, or the player's time `limit`) and then that frame; the frames between run as the
  // end of a frame alone when jumping.
  void Advance(double limit);
  // Advances until the player's time reaches `until`.
  void RunUntil(double until);
  // One frame (run, never skipped).
  void Frame();
  // One frame, skipped when jumping and nothing in it is due (as Advance skips); what a press
  // waits through (a chest opening, an item's upgrade).
  void PassFrame();
  // Closes the game (it saves, as closing the window does), stays away `seconds` and opens it
  // again; the idle reward dialog, if the game offers one, is left open for the player.
  void GoAway(double seconds);

  // --- the player's hands: each returns whether the press reached something -------------------
  bool ClaimLevelUp(bool withAdvert);
  bool BuyPlant(int32_t plantId);      // the shop's Buy, then a tap on the first empty slot
  bool UpgradePlant(int32_t plantId);  // the shop row's upgrade button
  bool ExpandGarden();                 // a tap on the top cloud
  bool UpgradeBooster(int32_t index);  // 0 Watering, 1 Fertilizer, 2 Pesticide, 3 Scarecrow
  bool UseBooster(int32_t index);      // 0 Watering, 1 Fertilizer, 2 Pesticide
  bool BuyChest(int32_t index);        // and closes the opening panel once it offers OK
  bool HangItem(size_t row);           // an item row's place button, then the first free item slot
  bool UpgradeItem(size_t row);        // an item row's upgrade button
  bool CatchButterflies();             // taps every butterfly in sight
  bool OpenReward(bool withAdvert);    // the first stored reward: "Get" (after the advert)
  bool SpinWheel();                    // with a ticket: spins
  // With the advertisement network on and the wheel's advert ready: watches it for a ticket.
  bool WatchWheelAdvert();
  bool TapPlants(int32_t taps);  // taps on planted slots, one each in turn
  bool CloseDialogs();           // OK on an idle reward dialog, the new plant card

  // --- what the player sees -------------------------------------------------------------------
  struct PlantOffer {
    int32_t id = 0;
    int32_t level = 0;  // 0: offered, not bought
    int64_t price = 0;
    bool unlocked = false;   // the player's level opens the row
    bool frozen = false;     // a finished plant's row waits out its freeze
    bool pressable = false;  // the row's button is enabled and not under its freeze
  };
  std::vector<PlantOffer> PlantOffers() const;
  struct BoosterView {
    int32_t level = 0;
    int64_t upgradeCost = 0;
    bool upgradable = false;
    bool usable = false;
  };
  std::vector<BoosterView> Boosters() const;
  struct ItemRow {
    size_t row = 0;
    int32_t itemId = 0;
    int32_t rarity = 0;
    int32_t level = 0;
    bool hangable = false;
    bool upgradable = false;
    bool hanging = false;
  };
  std::vector<ItemRow> ItemRows() const;

  int32_t Level() const;
  int64_t Gold() const;
  int64_t Ruby() const;
  int64_t Exp() const;
  bool LevelUpReady() const;
  int32_t Rows() const;
  int32_t PlantSlots() const;
  int32_t PlantsPlanted() const;
  int32_t EmptyPlantSlots() const { return PlantSlots() - PlantsPlanted(); }
  int32_t Items() const;  // copies in the item inventory, hung ones included
  int32_t HungItems() const;
  int32_t FreeItemSlots() const;
  int32_t NextRowLevel() const;  // the player level the next row needs
  int64_t NextRowPrice() const;
  int32_t StoredRewards() const;
  int64_t GardenGoldPerTick() const;  // the planted slots' gold of one income tick
  int64_t ChestPrice(int32_t index) const;
  int32_t ChestCount() const;
  bool Away() const { return false; }

  // Income measured since the start: gains by source, and what purchases cost.
  int64_t GoldGained() const { return goldGained_; }
  int64_t GoldGainedFrom(GainSource s) const { return bySource_[static_cast<size_t>(s)]; }
  int64_t ExpGained() const { return expGained_; }
  int64_t GoldSpent() const { return goldSpent_; }
  // Player's time of the last purchase of anything (gold or rubies); -1 before the first.
  double LastPurchase() const { return lastPurchase_; }
  int64_t Purchases() const { return purchases_; }
  int64_t AdvertsWatched() const { return advertsWatched_; }

  // The current launch's managers, looked up once per launch.
  struct Managers {
    Player* player = nullptr;
    Garden* garden = nullptr;
    GardenUI* gardenUI = nullptr;
    PlantShop* shop = nullptr;
    PlantShopUI* shopUI = nullptr;
    BoosterManager* boosters = nullptr;
    BonusManager* bonus = nullptr;
    RewardManager* rewards = nullptr;
    ItemSet* itemSet = nullptr;
  };
  const Managers& M() const { return m_; }

  // The game's own save of the current state (as closing the game writes it).
  std::string SaveBytes();
  HeadlessHost& Host() { return *host_; }
  Scene* ActiveScene() const;
  bool JumpEnabled() const { return settings_.jump; }
  int64_t FramesRun() const { return framesRun_; }
  int64_t FramesSkipped() const { return framesSkipped_; }

  // The wake-up of the player outside the game's routines (a strategy's next decision): frames
  // up to it may be skipped, the one reaching it runs.
  void SetPlayerWake(double playerTime) { playerWake_ = playerTime; }

 private:
  void Launch();
  void WatchAdvert();
  void ResolveControls();
  // Books the change of gold and experience since the last look: positive changes are gains
  // of `source`, a fall of gold is a purchase.
  void Book(GainSource source);
  void MarkPurchase();
  bool CanSkipFrame(double untilPlayed) const;
  template <class F>
  bool Press(GainSource source, F&& press);

  Settings settings_;
  // The data folder and the preferences live in memory and die with the run: the game writes
  // and reads back the same files (saves, backups, statistics) without touching the disk.
  // Both outlive the host whose game writes through them.
  MemoryStorage storage_;
  PrefsFile prefs_{&storage_};
  std::unique_ptr<HeadlessHost> host_;
  GameContent content_;
  FakeHttpClient web_;
  LocalAdSdk ads_{LocalAdSdk::Settings{0.5, 5.0}};

  double awaySeconds_ = 0.0;     // player's time spent with the game closed
  double launchPlayed_ = 0.0;    // real time of the host when the current launch began
  double playedBefore_ = 0.0;    // real time played in earlier launches
  double networkBase_ = kEpoch;  // network time answered to the current launch
  double playerWake_ = -1.0;

  Managers m_;
  std::vector<BoosterTimer*> timers_;  // Watering, Fertilizer, Pesticide
  struct Flyer {
    Butterfly* butterfly;
    Wander* wander;
    SpriteRenderer* sprite;
  };
  std::vector<Flyer> butterflies_;
  bool pressed_ = false;                 // a press since the last whole frame
  ItemInventoryUI* itemList_ = nullptr;  // the item page's rows

  int64_t lastGold_ = 0;
  int64_t lastExp_ = 0;
  int32_t lastLevel_ = 0;
  int64_t lastRuby_ = 0;
  int64_t goldGained_ = 0;
  int64_t expGained_ = 0;
  int64_t goldSpent_ = 0;
  int64_t bySource_[7] = {};
  double lastPurchase_ = -1.0;
  int64_t purchases_ = 0;
  int64_t advertsWatched_ = 0;
  int64_t framesRun_ = 0;
  int64_t framesSkipped_ = 0;
};

}  // namespace verdant
