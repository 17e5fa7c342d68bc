/*
 * Plays the game without a screen by pressing the controls of its own scene, and keeps account of
 * where gold came from. Launch builds the main scene and ResolveControls collects pointers into
 * it, which hold until the next Launch. Advance and RunUntil move time on, skipping frames in
 * which CanSkipFrame finds nothing due. Purchases, claims and taps check their button first and
 * then run inside Press, which uses Book to divide the change in gold between the garden and the
 * press. GoAway saves and launches again with a later network time.
 */
#include "SimGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimer.h"
#include "boosters/ScarecrowBooster.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "core/PlayerUI.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "garden/Garden.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/TopCloud.h"
#include "items/ChestManager.h"
#include "items/ChestSet.h"
#include "items/Item.h"
#include "items/ItemInventory.h"
#include "items/ItemInventorySlotUI.h"
#include "items/ItemInventoryUI.h"
#include "items/ItemSet.h"
#include "items/BonusManager.h"
#include "items/OpeningChestUI.h"
#include "persistence/CheckInternetConnection.h"
#include "persistence/GameData.h"
#include "persistence/Login.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSystem.h"
#include "plants/NewPlantIntroduction.h"
#include "platform/headless/HttpDateText.h"
#include "plants/PlantShop.h"
#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"
#include "core/Formula.h"
#include "rewards/Butterfly.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardSlot.h"
#include "rewards/RewardManagerUI.h"
#include "rewards/Wander.h"
#include "scene/MainScene.h"
#include "ui/DialogManager.h"
#include "ui/UILeftFeatures.h"
#include "wheel/SpinManager.h"

namespace verdant {
namespace {

constexpr double kMargin = 1e-6;         // a frame this close to a wake-up runs rather than being skipped
constexpr int kMaxWaitFrames = 60 * 60;  // a press that waits for the game gives up after a minute

bool Shown(const CanvasGroup* g) { return g && g->alpha > 0.0f; }
bool Pressable(const Button* b) { return b && b->interactable; }

// Walks the tree depth first, a parent before its children, and takes at most one T from each
// object. Inactive objects are collected too, so callers test for activity themselves.
template <class T>
void Collect(SceneObject* o, std::vector<T*>& out) {
  if (!o) return;
  if (T* c = o->GetComponent<T>()) out.push_back(c);
  for (Transform* ch : o->transform().Children()) Collect(ch->Owner(), out);
}

}  // namespace

SimGame::SimGame(Settings settings) : settings_(std::move(settings)) {
  // Seeded before anything is loaded, so that the shared generator's draws during the launch
  // follow from the settings.
  Random::Shared().Seed(settings_.seed);
  content_ = GameContent::Load(settings_.dataFolder.empty() ? GameContent::DefaultFolder() : settings_.dataFolder);
  host_ = std::make_unique<HeadlessHost>();
  host_->engine().storage = &storage_;
  host_->engine().prefs = &prefs_;
  web_.SetClock(&host_->clock());
  host_->engine().http = &web_;
  if (settings_.adverts) {
    host_->engine().ads = &ads_;
    host_->engine().overlay = &ads_;
  }
  if (settings_.saveBytes) {
    // The save has to be in storage before Launch() builds the scene, or the game would start
    // without it.
    storage_.Write(SaveSystem::kFileName, *settings_.saveBytes);
    // Continuing a save: the network answers the time it last stored, so the first launch
    // pays no absence.
    const SaveResult<GameData> save = SaveFormat::Read(*settings_.saveBytes);
    if (save.Ok() && save.value->loginData && save.value->loginData->lastTimeStamp > 0.0) {
      networkBase_ = save.value->loginData->lastTimeStamp;
    }
  }
  Launch();
}

// The engine holds plain pointers to members of this object. They are cleared here because the
// members are destroyed only after this body has run.
SimGame::~SimGame() {
  host_->engine().http = nullptr;
  host_->engine().ads = nullptr;
  host_->engine().overlay = nullptr;
}

Scene* SimGame::ActiveScene() const { return host_->engine().ActiveScene(); }

double SimGame::PlayedSeconds() const { return host_->engine().GetTime().unscaledTime; }

// Starts the game as a fresh process would. The two flags are static and outlive a scene, so they
// are reset by hand; the network answers are replaced before the scene loads, because its first
// frames ask for the time.
void SimGame::Launch() {
  PlayerUI::isMaxExp = false;
  ItemInventory::isUpgrading = false;
  web_.Clear();
  // An HTTP date carries whole seconds only.
  const double stamp = std::floor(networkBase_);
  for (const std::string& url : content_.time.urls) web_.Serve(url, FakeHttpClient::Answer(200, HttpDateText(stamp)));
  for (const std::string& url : content_.ads.connectivityUrls) web_.Serve(url, FakeHttpClient::Answer(204));
  host_->engine().LoadScene("Main", [this](Scene& s) { BuildMainScene(s, content_); });
  ResolveControls();
  // The starting balances are taken before the first frame, so a loaded fortune is not booked as
  // earned. Gold that arrives during the frames below is.
  lastGold_ = Gold();
  lastExp_ = Exp();
  lastLevel_ = Level();
  lastRuby_ = Ruby();
  // The time check and the idle check run in the first frames.
  for (int i = 0; i < 30; ++i) Frame();
}

// Must run after every scene load, since the pointers gathered earlier belong to the scene that
// was replaced.
void SimGame::ResolveControls() {
  timers_.clear();
  butterflies_.clear();
  Scene* scene = ActiveScene();
  if (!scene) return;
  m_.player = Player::Instance();
  m_.garden = Garden::Instance();
  m_.gardenUI = GardenUI::Instance();
  m_.shop = PlantShop::Instance();
  m_.shopUI = PlantShopUI::Instance();
  m_.boosters = BoosterManager::Instance();
  m_.bonus = BonusManager::Instance();
  m_.rewards = RewardManager::Instance();
  m_.itemSet = ItemSet::Instance();
  for (SceneObject* root : scene->Roots()) Collect(root, timers_);
  // The timers in booster order: Watering, Fertilizer, Pesticide.
  BoosterManager* bm = m_.boosters;
  // Sorting by booster makes timers_[i] the timer of boosters[i], which Boosters() and
  // UseBooster() rely on. A booster without a timer adds no entry, so this holds only while such
  // boosters come last.
  std::vector<BoosterTimer*> ordered;
  for (Booster* b : bm->boosters) {
    for (BoosterTimer* t : timers_) {
      if (t->booster == b) ordered.push_back(t);
    }
  }
  timers_ = ordered;
  std::vector<ItemInventoryUI*> lists;
  for (SceneObject* root : scene->Roots()) Collect(root, lists);
  // May stay null; the item methods then offer no rows and refuse every press.
  itemList_ = lists.empty() ? nullptr : lists.front();
  for (SceneObject* o : scene->FindAllWithTag("Butterfly")) {
    if (auto* b = o->GetComponent<Butterfly>()) {
      butterflies_.push_back({b, o->GetComponent<Wander>(), o->GetComponent<SpriteRenderer>()});
    }
  }
}

// Compares the balances with those of the last call and credits the net change to `source`. Only
// the net is visible: if 50 is earned and 200 spent between two calls, 150 is booked as spent and
// nothing as gained. Calls therefore have to be frequent, which is why Frame() ends with one.
void SimGame::Book(GainSource source) {
  const int64_t gold = Gold();
  const int64_t exp = Exp();
  const int32_t level = Level();
  const int64_t ruby = Ruby();
  const int64_t dg = gold - lastGold_;
  if (dg > 0) {
    goldGained_ += dg;
    bySource_[static_cast<size_t>(source)] += dg;
  } else if (dg < 0) {
    // dg is negative here, so subtracting it raises the total spent.
    goldSpent_ -= dg;
    MarkPurchase();
  }
  if (ruby < lastRuby_) MarkPurchase();
  // Readings from two different levels cannot be subtracted, so progress made across a level-up is
  // left out of expGained_.
  if (level == lastLevel_ && exp > lastExp_) expGained_ += exp - lastExp_;
  lastGold_ = gold;
  lastExp_ = exp;
  lastLevel_ = level;
  lastRuby_ = ruby;
}

void SimGame::MarkPurchase() {
  lastPurchase_ = Now();
  ++purchases_;
}

// The first Book() settles what the garden earned before the press, so the second sees only later
// changes. Frames run inside `press` book their own gains to Garden, which leaves `source` with
// what changed since the last of them.
template <class F>
bool SimGame::Press(GainSource source, F&& press) {
  Book(GainSource::Garden);
  pressed_ = true;  // the frames a press waits through start with a whole one
  const bool pressed = press();
  Book(source);
  pressed_ = true;  // the next frame runs whole: what a press changes may need it
  return pressed;
}

void SimGame::Frame() {
  host_->Frame();
  // Cleared only after the frame has run, since that frame is the whole one a press asks for.
  pressed_ = false;
  ++framesRun_;
  Book(GainSource::Garden);
}

// For waits inside a press: with no time limit given, only the game's own wake-ups stop a skip. A
// skipped frame books nothing; the next whole one picks up the difference.
void SimGame::PassFrame() {
  if (CanSkipFrame(std::numeric_limits<double>::infinity())) {
    host_->SkipFrame();
    ++framesSkipped_;
    return;
  }
  Frame();
}

// Answers true only when the next frame can have nothing to do: no press just made, no coroutine
// waiting on anything but time, no request or advert under way, no pause, and no wake-up reached.
// Any new source of work in a frame needs its own test here, or skipping would pass over it.
bool SimGame::CanSkipFrame(double untilPlayed) const {
  Scene* scene = ActiveScene();
  if (!settings_.jump || pressed_ || !scene || !scene->OnlyTimedWaits()) return false;
  if (web_.Pending() > 0 || (settings_.adverts && ads_.Busy())) return false;
  const Time& t = host_->engine().GetTime();
  if (t.IsPaused()) return false;
  // The clocks of the frame after this one, computed as a frame computes them.
  const float dt = 1.0f / host_->fps();
  const double nextReal = t.unscaledTime + static_cast<double>(dt);
  const double nextGame = t.time + static_cast<double>(dt) * static_cast<double>(t.EffectiveScale());
  const Scheduler& routines = scene->Routines();
  // Game-time and real-time waits are checked against their own clocks, since the time scale moves
  // them apart. At 60 frames per second and unscaled time 10.0 the next frame falls at about
  // 10.0167, so a real wake-up at 10.01 forces a whole frame.
  if (nextGame >= routines.NextGameWake() - kMargin) return false;
  if (nextReal >= routines.NextRealWake() - kMargin) return false;
  if (nextReal >= untilPlayed - kMargin) return false;
  return true;
}

// Each Advance() runs at least one whole frame, so the loop makes progress even when nothing can
// be skipped. The end may lie up to a frame past `until`.
void SimGame::RunUntil(double until) {
  while (Now() < until) Advance(until);
}

void SimGame::Advance(double limit) {
  // Limits are given in time that includes absences, while the engine's clock counts play only: a
  // limit of 5000 after 3600 seconds away is 1400 played. A negative playerWake_ means that no
  // wake-up is set.
  double played = limit - awaySeconds_;
  if (playerWake_ >= 0.0) played = std::min(played, playerWake_ - awaySeconds_);
  while (CanSkipFrame(played)) {
    host_->SkipFrame();
    ++framesSkipped_;
  }
  Frame();
}

// The order matters: save, read the time stored by that save, set the new network time, then
// launch. awaySeconds_ grows before the fallback calls Now(), so that the absence is part of the
// time answered.
void SimGame::GoAway(double seconds) {
  GameController* gc = GameController::Instance();
  if (gc) SaveSystem::SaveGame(*gc);
  const double saved = Login::Instance() ? Login::Instance()->SaveTimestamp() : 0.0;
  awaySeconds_ += seconds;
  // The network answers the time the save stored plus the absence: the idle check measures
  // exactly `seconds`. A save without a time measures from the simulation's own clock.
  networkBase_ = saved > 0.0 ? saved + seconds : kEpoch + Now();
  Launch();
}

// Gives the current state in the format the constructor accepts as saveBytes, or an empty string
// when there is no game controller.
std::string SimGame::SaveBytes() {
  GameController* gc = GameController::Instance();
  return gc ? SaveFormat::Write(GameData::From(gc->Managers())) : std::string();
}

// --- presses ----------------------------------------------------------------------------------

namespace {

// Runs frames while `busy` holds, at most a minute of them.
template <class Busy>
void FramesWhile(SimGame& game, Busy busy) {
  // Reaching the limit is not reported: the caller carries on although `busy` still holds.
  for (int i = 0; i < kMaxWaitFrames && busy(); ++i) game.PassFrame();
}

}  // namespace

void SimGame::WatchAdvert() {
  // The card shows from the next frame; the player watches it to the end and closes it.
  Frame();
  // The wait ends on the exact countdown text, so this wording must match what ads_ produces.
  // Otherwise a card that stays open would hold the player until the frame limit.
  FramesWhile(*this, [&] { return ads_.Showing() && ads_.CountdownText(PlayedSeconds()) != "Reward earned"; });
  ads_.Close();
  ++advertsWatched_;
  Frame();
  Frame();
}

bool SimGame::ClaimLevelUp(bool withAdvert) {
  if (!LevelUpReady()) return false;
  return Press(GainSource::LevelUps, [&] {
    PlayerUI* ui = PlayerUI::Instance();
    DialogManager* dialog = DialogManager::Instance();
    ui->OnClickLevelUp();
    // The second button is the one that leads to the advert. Without it, or when it cannot be
    // pressed, the plain reward is taken through the OK button below.
    if (withAdvert && dialog->secondExButton && dialog->secondExButton->interactable) {
      dialog->OnClickSecondButton();
      WatchAdvert();
    }
    // The advert's path may already have closed the dialog, hence the check before pressing OK.
    if (dialog->IsOpen()) dialog->OnClickOKButton();
    return true;
  });
}

std::vector<SimGame::PlantOffer> SimGame::PlantOffers() const {
  std::vector<PlantOffer> out;
  PlantShopUI* ui = m_.shopUI;
  const auto& plants = m_.shop->plants;
  for (size_t i = 0; i < plants.size(); ++i) {
    const PlantPtr& p = plants[i];
    PlantShopSlotUI* row = ui->Row(static_cast<int32_t>(i));
    if (!p || !row) continue;
    PlantOffer o;
    o.id = static_cast<int32_t>(i);
    o.level = p->level;
    o.price = p->upgradePrice;
    const bool frozen = Shown(row->freezeCG);
    o.unlocked = row->EnoughLevel();
    o.frozen = frozen;
    // A plant not yet owned is bought and an owned one upgraded, each with its own button, so the
    // level decides which one counts.
    o.pressable = !frozen && (p->level == 0 ? Pressable(row->buyButton) : Pressable(row->upgradeButton));
    out.push_back(o);
  }
  return out;
}

// Buying takes two presses: the shop button and then a touch on an empty garden place. The place
// is looked for first, because without one the plant could not be set down.
bool SimGame::BuyPlant(int32_t plantId) {
  PlantShopUI* ui = m_.shopUI;
  PlantShopSlotUI* row = ui->Row(plantId);
  if (!row || !row->plant || row->plant->level != 0 || Shown(row->freezeCG) || !Pressable(row->buyButton)) return false;
  GardenUI* gardenUI = m_.gardenUI;
  Garden* garden = m_.garden;
  GardenPlantSlotUI* empty = nullptr;
  for (GardenPlantSlotUI* s : gardenUI->gardenPlantSlots) {
    // The interface can hold slots beyond the garden's current size, so the id is checked before
    // it is used as an index.
    if (s->id >= 0 && static_cast<size_t>(s->id) < garden->plants.size() && !garden->plants[s->id]) {
      empty = s;
      break;
    }
  }
  if (!empty) return false;
  return Press(GainSource::Other, [&] {
    row->OnClickBuyPlant();
    garden->TouchedPland(&empty->gameObject());
    const bool planted = garden->plants[empty->id] != nullptr;
    // Still being in planting mode means that the touch did not plant. Cancelling matters because
    // TapPlants() refuses to work in any mode but the normal one.
    if (garden->gardenMode == GardenMode::PLANT) UILeftFeatures::Instance()->OnClickCancelPlant();
    return planted;
  });
}

bool SimGame::UpgradePlant(int32_t plantId) {
  PlantShopSlotUI* row = m_.shopUI->Row(plantId);
  if (!row || !row->plant || row->plant->level < 1 || Shown(row->freezeCG) || !Pressable(row->upgradeButton)) {
    return false;
  }
  return Press(GainSource::Other, [&] {
    row->OnClickUpgradePlant();
    return true;
  });
}

// Tests neither level nor price, but leaves that to the game and judges success by whether the
// number of rows grew.
bool SimGame::ExpandGarden() {
  TopCloud* cloud = m_.gardenUI->topCloud;
  if (!cloud) return false;
  const int32_t before = Rows();
  Press(GainSource::Other, [&] {
    cloud->ExpandGarden();
    return true;
  });
  return Rows() > before;
}

std::vector<SimGame::BoosterView> SimGame::Boosters() const {
  std::vector<BoosterView> out;
  const auto& boosters = m_.boosters->boosters;
  for (size_t i = 0; i < boosters.size(); ++i) {
    const Booster* b = boosters[i];
    BoosterView v;
    if (b) {
      v.level = b->level;
      v.upgradeCost = b->upgradeCost;
      v.upgradable = Pressable(b->costButton);
    }
    // Boosters past the end of timers_ have no use button and are reported as not usable.
    v.usable = i < timers_.size() && Pressable(timers_[i]->useBoosterButton);
    out.push_back(v);
  }
  return out;
}

bool SimGame::UpgradeBooster(int32_t index) {
  const auto& boosters = m_.boosters->boosters;
  if (index < 0 || static_cast<size_t>(index) >= boosters.size()) return false;
  Booster* b = boosters[static_cast<size_t>(index)];
  if (!b || !Pressable(b->costButton)) return false;
  return Press(GainSource::Other, [&] {
    b->OnClickUpgrade();
    return true;
  });
}

bool SimGame::UseBooster(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= timers_.size()) return false;
  BoosterTimer* t = timers_[static_cast<size_t>(index)];
  if (!Pressable(t->useBoosterButton)) return false;
  // Only index 2 is credited with gold of its own. What the other boosters bring in shows up in
  // later frames and is booked to Garden.
  return Press(index == 2 ? GainSource::Pesticide : GainSource::Other, [&] {
    t->OnClickUseBooster();
    return true;
  });
}

int32_t SimGame::ChestCount() const { return static_cast<int32_t>(ChestSet::CHESTS); }

int64_t SimGame::ChestPrice(int32_t index) const {
  const auto& chests = m_.player->chestManagers;
  if (index < 0 || index >= ChestCount() || !chests[static_cast<size_t>(index)]) return 0;
  return chests[static_cast<size_t>(index)]->chest.price;
}

bool SimGame::BuyChest(int32_t index) {
  const auto& chests = m_.player->chestManagers;
  if (index < 0 || index >= 3) return false;
  ChestManager* chest = chests[static_cast<size_t>(index)];
  if (!chest || !Pressable(chest->buyButton)) return false;
  return Press(GainSource::Other, [&] {
    chest->OnClickBuyChest();
    OpeningChestUI* panel = OpeningChestUI::Instance();
    // The OK button appears only when the opening sequence is over, so frames have to pass before
    // it can be pressed.
    FramesWhile(*this, [&] { return !Shown(panel->okCG); });
    panel->OnClickOkButton();
    return true;
  });
}

std::vector<SimGame::ItemRow> SimGame::ItemRows() const {
  std::vector<ItemRow> out;
  ItemInventoryUI* ui = itemList_;
  if (!ui) return out;
  for (size_t i = 0; i < ui->itemInventorySlotUIs.size(); ++i) {
    ItemInventorySlotUI* s = ui->itemInventorySlotUIs[i];
    if (!s || !s->item || !s->gameObject().ActiveInHierarchy()) continue;
    ItemRow r;
    // The index in the interface's own list, not in the result, because unused rows are left out:
    // if rows 0 and 2 are active, the second entry has row 2. HangItem() and UpgradeItem() expect
    // this number.
    r.row = i;
    r.itemId = s->item->id;
    r.rarity = static_cast<int32_t>(s->item->rarity);
    r.level = s->item->level;
    r.hanging = s->item->isHanging;
    r.hangable = Shown(s->placeButtonCG) && Pressable(s->placeButton);
    r.upgradable = Shown(s->upgradeButtonCG) && Pressable(s->upgradeButton);
    out.push_back(r);
  }
  return out;
}

// Works like BuyPlant(): press the row, touch the first free place, and cancel if the garden is
// still waiting for one. Success is read from the count of hung items, not from the press.
bool SimGame::HangItem(size_t row) {
  ItemInventoryUI* ui = itemList_;
  if (!ui || row >= ui->itemInventorySlotUIs.size() || ItemInventory::isUpgrading) return false;
  ItemInventorySlotUI* s = ui->itemInventorySlotUIs[row];
  if (!s || !s->item || !Shown(s->placeButtonCG) || !Pressable(s->placeButton)) return false;
  Garden* garden = m_.garden;
  GardenItemSlotUI* free = nullptr;
  for (GardenItemSlotUI* slot : m_.gardenUI->gardenItemSlots) {
    if (slot->id >= 0 && static_cast<size_t>(slot->id) < garden->items.size() && !garden->items[slot->id]) {
      free = slot;
      break;
    }
  }
  if (!free) return false;
  const int32_t before = HungItems();
  Press(GainSource::Other, [&] {
    s->OnClickPlace();
    if (garden->gardenMode == GardenMode::HANGITEM) garden->TouchedItem(&free->gameObject());
    if (garden->gardenMode == GardenMode::HANGITEM) UILeftFeatures::Instance()->OnClickCancelHung();
    return true;
  });
  return HungItems() > before;
}

bool SimGame::UpgradeItem(size_t row) {
  ItemInventoryUI* ui = itemList_;
  if (!ui || row >= ui->itemInventorySlotUIs.size() || ItemInventory::isUpgrading) return false;
  ItemInventorySlotUI* s = ui->itemInventorySlotUIs[row];
  if (!s || !s->item || !Shown(s->upgradeButtonCG) || !Pressable(s->upgradeButton)) return false;
  // The item is held apart from its row, so the level compared at the end belongs to the same item
  // even if the row shows another by then.
  const ItemPtr item = s->item;
  const int32_t before = item->level;
  Press(GainSource::Other, [&] {
    s->OnClickUpgrade();
    // The upgrade runs over several frames, and the new level can be judged only when it has
    // ended.
    FramesWhile(*this, [] { return ItemInventory::isUpgrading; });
    return true;
  });
  return item->level > before;  // a press that upgraded nothing (the top level) counts for nothing
}

bool SimGame::CatchButterflies() {
  bool caught = false;
  for (const Flyer& f : butterflies_) {
    Butterfly* b = f.butterfly;
    Wander* wander = f.wander;
    SpriteRenderer* sprite = f.sprite;
    // A butterfly counts as within reach only while it flies, is active and can be seen.
    if (!wander || wander->phase != Wander::Phase::Flying) continue;
    if (!b->gameObject().ActiveInHierarchy() || (sprite && !sprite->IsVisible())) continue;
    // Tested again for each butterfly, because a catch can add a reward: with 9 stored, one that
    // fills the tenth place ends the round.
    if (StoredRewards() >= 10) break;
    b->Touched();
    caught = true;
  }
  return caught;
}

int32_t SimGame::StoredRewards() const { return static_cast<int32_t>(m_.rewards->rewards.size()); }

bool SimGame::OpenReward(bool withAdvert) {
  RewardManagerUI* ui = RewardManagerUI::Instance();
  if (StoredRewards() == 0 || !ui || ui->rewardSlots.empty() || !ui->rewardSlots[0]) return false;
  return Press(GainSource::Butterflies, [&] {
    DialogManager* dialog = DialogManager::Instance();
    // Always opens the first slot, so calling this repeatedly works through the stored rewards
    // from the front.
    ui->rewardSlots[0]->OnClickOpenReward();
    if (withAdvert && dialog->secondExButton && dialog->secondExButton->interactable) {
      dialog->OnClickSecondButton();
      WatchAdvert();
    }
    if (dialog->IsOpen()) dialog->OnClickOKButton();
    return true;
  });
}

bool SimGame::SpinWheel() {
  SpinManager* spin = SpinManager::Instance();
  if (!spin || spin->Spinning() || !spin->SpinState()) return false;
  return Press(GainSource::Other, [&] {
    spin->OnclickSpin();
    // The call returns only after the wheel has stopped, so the player's time moves on by the
    // length of the spin.
    FramesWhile(*this, [&] { return spin->Spinning(); });
    return true;
  });
}

bool SimGame::WatchWheelAdvert() {
  SpinManager* spin = SpinManager::Instance();
  // The advert is watched only when no spin is available and the wheel offers one; a spin in hand
  // has to be used first.
  if (!settings_.adverts || !spin || spin->Spinning() || spin->SpinState() || !spin->AdState()) return false;
  return Press(GainSource::Other, [&] {
    spin->OnClickWatchAds();
    WatchAdvert();
    return true;
  });
}

bool SimGame::TapPlants(int32_t taps) {
  Garden* garden = m_.garden;
  // In planting mode the same touch would set down a plant, so taps are allowed in normal mode
  // only. The check for planted plants also keeps the modulo below from dividing by zero.
  if (garden->gardenMode != GardenMode::NORMAL || PlantsPlanted() == 0) return false;
  std::vector<GardenPlantSlotUI*> planted;
  for (GardenPlantSlotUI* s : m_.gardenUI->gardenPlantSlots) {
    if (s->plant) planted.push_back(s);
  }
  // Taps go round the plants in turn, with no frame between them: 5 taps on 3 plants touch the
  // first two twice and the third once.
  return Press(GainSource::Taps, [&] {
    for (int32_t i = 0; i < taps; ++i)
      garden->TouchedPland(&planted[static_cast<size_t>(i) % planted.size()]->gameObject());
    return true;
  });
}

bool SimGame::CloseDialogs() {
  bool closed = false;
  DialogManager* dialog = DialogManager::Instance();
  if (dialog && dialog->IsOpen()) {
    // Whatever gold this dialog pays is booked as idle reward. Level-up and butterfly dialogs
    // should therefore be finished by their own methods, or their gold would be credited here.
    closed = Press(GainSource::IdleReward, [&] {
      dialog->OnClickOKButton();
      return true;
    });
  }
  NewPlantIntroduction* card = NewPlantIntroduction::Instance();
  if (card && card->IsShown()) {
    card->OnClickHideDialog();
    closed = true;
  }
  return closed;
}

// --- what the player sees -------------------------------------------------------------------

int32_t SimGame::Level() const { return m_.player->level; }
int64_t SimGame::Gold() const { return m_.player->gold; }
int64_t SimGame::Ruby() const { return m_.player->ruby; }
int64_t SimGame::Exp() const { return m_.player->currentExp; }
bool SimGame::LevelUpReady() const {
  const Player* p = m_.player;
  return p->currentExp >= p->levelUpExp;
}
int32_t SimGame::PlantSlots() const { return static_cast<int32_t>(m_.garden->plants.size()); }
// Four plant places make a row, so 8 places are 2 rows.
int32_t SimGame::Rows() const { return PlantSlots() / 4; }
int32_t SimGame::PlantsPlanted() const {
  int32_t n = 0;
  for (const PlantPtr& p : m_.garden->plants) n += p ? 1 : 0;
  return n;
}
// Sums totalGold, whereas IncomeModel starts from baseGold and applies the bonuses itself, so the
// two figures are not interchangeable.
int64_t SimGame::GardenGoldPerTick() const {
  int64_t n = 0;
  for (const PlantPtr& p : m_.garden->plants) n += p ? p->totalGold : 0;
  return n;
}
// Counts copies, not list entries: an unhung item of level 1 counts its amount, while a hung or
// upgraded one counts the materials the formula gives for it.
int32_t SimGame::Items() const {
  int32_t n = 0;
  for (const ItemPtr& i : ItemInventory::Instance()->items) {
    if (!i) continue;
    n += (i->level <= 1 && !i->isHanging) ? i->amount : Formula::GetAllItemMaterials(*i);
  }
  return n;
}
int32_t SimGame::HungItems() const {
  int32_t n = 0;
  for (const ItemPtr& i : m_.garden->items) n += i ? 1 : 0;
  return n;
}
int32_t SimGame::FreeItemSlots() const { return static_cast<int32_t>(m_.garden->items.size()) - HungItems(); }
// Grows with the rows already open: a garden of 2 rows needs level 40 for its third.
int32_t SimGame::NextRowLevel() const { return Rows() * 20; }
int64_t SimGame::NextRowPrice() const { return Formula::GetExpandGardenPrice(Rows()); }

}  // namespace verdant
