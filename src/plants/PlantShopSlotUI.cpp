/*
 * Runs one row of the plant shop: its texts and pictures, its buy and upgrade buttons, and the
 * levels bought through it. Redraw pushes the plant's state to the widgets, while the setters
 * cache flags and restyle the buttons only when a flag changes. UpgradeOffer decides how many
 * levels a press buys and at what price, and shownOffer_ remembers what was last drawn. GoldCheck
 * compares the two every second, and a click works the offer out afresh before spending. When a
 * plant reaches the top level, UpgradeOnce hands the row to the line's next generation.
 */
#include "plants/PlantShopSlotUI.h"

#include "core/FormatNumber.h"
#include "core/Formula.h"
#include "core/GameController.h"
#include "core/MConstant.h"
#include "core/Player.h"
#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "garden/Garden.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/GardenUI.h"
#include "garden/PlantSet.h"
#include "plants/PlantShop.h"
#include "plants/PlantShopUI.h"
#include "ui/AudioManager.h"
#include "ui/MyColor.h"
#include "ui/UILeftFeatures.h"
#include "persistence/Statistics.h"

namespace verdant {

void PlantShopSlotUI::OnCreate() {
  player_ = Player::Instance();
  shop_ = PlantShop::Instance();
  shopUI_ = PlantShopUI::Instance();
  garden_ = Garden::Instance();
  plantSet_ = PlantSet::Instance();
  gardenUI_ = GardenUI::Instance();
  leftFeatures_ = UILeftFeatures::Instance();
  audio_ = AudioManager::Instance();
  if (buyButton) buyButton->OnClick.Add(this, &PlantShopSlotUI::OnClickBuyPlant);
  if (upgradeButton) upgradeButton->OnClick.Add(this, &PlantShopSlotUI::OnClickUpgradePlant);
}

void PlantShopSlotUI::OnStart() {
  freezePlantTime = MConstant::FREEZE_PLANT_TIME;
  StartRoutine(GoldCheck());
}

void PlantShopSlotUI::SetEnoughLevel(bool v) {
  if (v == enoughLevel) return;
  enoughLevel = v;
  // A row unlocked at a level-up shows what the gold buys now, not at the last check.
  if (enoughLevel && plant && player_) enoughGold = Formula::CanAfford(player_->gold, plant->upgradePrice);
  // One restyle covers both flags, which is why enoughGold is set directly above and not through
  // SetEnoughGold.
  ChangeButtonBackground();
}

void PlantShopSlotUI::SetIsUpgradeMode(bool v) {
  if (v == isUpgradeMode) return;
  isUpgradeMode = v;
  ChangeButton();
}

void PlantShopSlotUI::SetEnoughGold(bool v) {
  if (v == enoughGold) return;
  enoughGold = v;
  ChangeButtonBackground();
}

// The overlay's alpha is the only record of the frozen state; there is no separate flag to keep in
// step.
bool PlantShopSlotUI::IsFrozen() const { return freezeCG && freezeCG->alpha > 0.0f; }

// Puts the plant in the row and in the shop list under its id, so the two hold the same object;
// the list grows if the id lies beyond its end.
void PlantShopSlotUI::UpdatePlantShopSlotUI(const PlantPtr& newPlant) {
  if (!newPlant) return;
  plant = newPlant;
  if (shop_ && plant->id >= 0) {
    if (static_cast<size_t>(plant->id) >= shop_->plants.size())
      shop_->plants.resize(static_cast<size_t>(plant->id) + 1);
    shop_->plants[static_cast<size_t>(plant->id)] = plant;
  }
  Redraw();
}

void PlantShopSlotUI::UpdatePlantShopSlotUI() {
  if (plant) Redraw();
}

void PlantShopSlotUI::Redraw() {
  const Plant& p = *plant;
  if (plantName) plantName->SetText(p.level != 0 ? "Lv " + std::to_string(p.level) + ". " + p.Name() : p.Name());
  if (plantGeneration) plantGeneration->SetText("Generation " + std::to_string(p.generation));
  // Whole-number division opens one line every five player levels: for id 3, level 14 gives 2 and
  // stays locked, level 15 gives 3 and unlocks. Both flags are set before the branch below reads
  // them.
  SetEnoughLevel(player_ && player_->level / 5 >= p.id);
  SetIsUpgradeMode(p.level >= 1 && p.level <= 39);
  if (enoughLevel) {
    if (plantImage) plantImage->sprite = isUpgradeMode ? GetSprite(p) : p.ShowcasePicture();
    if (plantProfit) plantProfit->SetText(FormatNumber::ToFormatName(p.baseGold));
  } else {
    if (plantProfit) plantProfit->SetText("???");
    if (plantImage) plantImage->sprite = p.ShowcasePicture();
  }
  if (plantBuyPrice) plantBuyPrice->SetText(FormatNumber::ToFormatName(p.upgradePrice));
  DrawUpgradeOffer();
}

// Adds up the prices of successive levels until the count, the top level or the budget stops it.
// With prices 100, 120 and 150 and a budget of 250, the totals run 100, 220, 370; the third is
// refused, so the offer is 2 levels for 220.
PlantShopSlotUI::Offer PlantShopSlotUI::PriceOfLevels(const Plant& p, int32_t levels, int64_t budget) {
  Offer offer{0, 0};
  Plant next = p;  // a scratch copy walked up level by level; the entry is left alone
  const int32_t room = GameController::MAX_PLANT_LEVEL - p.level;
  while (offer.levels < levels && offer.levels < room) {
    const int64_t total = Mathf::AddSat64(offer.price, next.upgradePrice);
    // Tested before the offer is changed, so the returned price covers exactly the returned
    // levels.
    if (!Formula::CanAfford(budget, total)) break;
    offer.price = total;
    ++offer.levels;
    next.level += 1;
    Formula::GetPlantPrice(next);
  }
  return offer;
}

PlantShopSlotUI::Offer PlantShopSlotUI::UpgradeOffer() const {
  if (!plant) return {};
  const Offer one{1, plant->upgradePrice};
  const BulkBuy bulk = shopUI_ ? shopUI_->bulk : BulkBuy::One;
  // Bulk buying applies only between level 1 and the top; a plant not yet bought is offered one
  // level at a time.
  if (bulk == BulkBuy::One || plant->level < 1 || plant->level >= GameController::MAX_PLANT_LEVEL) return one;
  // The budget here is not the player's gold, so the row can show a ten-level price the player
  // cannot pay yet. Close to the top level the offer holds fewer than ten.
  if (bulk == BulkBuy::Ten) return PriceOfLevels(*plant, 10, Formula::CAPPED - 1);
  const Offer most = PriceOfLevels(*plant, GameController::MAX_PLANT_LEVEL, player_ ? player_->gold : 0);
  // When not even one level is affordable, the single-level price is shown, so the player sees
  // what to save for.
  return most.levels > 0 ? most : one;
}

void PlantShopSlotUI::DrawUpgradeOffer() {
  // Remembered so that CheckEnoughGold can tell whether the button's text is out of date.
  shownOffer_ = UpgradeOffer();
  if (plantUpgradePrice) plantUpgradePrice->SetText(FormatNumber::ToFormatName(shownOffer_.price));
  const BulkBuy bulk = shopUI_ ? shopUI_->bulk : BulkBuy::One;
  if (upgradeText) {
    upgradeText->SetText(bulk == BulkBuy::One ? std::string("Upgrade")
                                              : "Upgrade \u00d7" + std::to_string(shownOffer_.levels));
  }
}

void PlantShopSlotUI::ChangeButtonBackground() {
  const int32_t id = plant ? plant->id : 0;
  if (enoughLevel) {
    if (buyPricePanel) buyPricePanel->SetActive(true);
    if (lockPanel) lockPanel->SetActive(false);
    if (buyText) buyText->SetText("Buy");
    if (buyButton) buyButton->interactable = enoughGold;
    if (upgradeButton) upgradeButton->interactable = enoughGold;
    if (buyButtonImage) buyButtonImage->color = enoughGold ? MyColor::GREEN : MyColor::BRED;
    if (upgradeButtonImage) upgradeButtonImage->color = enoughGold ? MyColor::BLUE : MyColor::BRED;
  } else {
    if (buyButtonImage) buyButtonImage->color = MyColor::GRAY;
    if (upgradeButtonImage) upgradeButtonImage->color = MyColor::GRAY;
    // The reverse of the unlock test in Redraw: id 3 shows "Lvl 15". Widening before multiplying
    // keeps a large id from overflowing.
    if (buyText) buyText->SetText("Lvl " + std::to_string(static_cast<int64_t>(id) * 5));
    if (buyPricePanel) buyPricePanel->SetActive(false);
    if (lockPanel) lockPanel->SetActive(true);
    if (buyButton) buyButton->interactable = false;
    if (upgradeButton) upgradeButton->interactable = false;
  }
}

void PlantShopSlotUI::ChangeButton() {
  CanvasGroup* shown = isUpgradeMode ? upgradeCanvasGroup : buyCanvasGroup;
  CanvasGroup* hidden = isUpgradeMode ? buyCanvasGroup : upgradeCanvasGroup;
  if (shown) shown->Show();
  if (hidden) hidden->Hide();
}

Routine PlantShopSlotUI::GoldCheck() {
  while (true) {
    CheckEnoughGold();
    co_await WaitForSeconds{1.0f};
  }
}

void PlantShopSlotUI::CheckEnoughGold() {
  // A locked row keeps its grey look; SetEnoughLevel refreshes enoughGold when it unlocks.
  if (!enoughLevel || !plant || !player_) return;
  if (!isUpgradeMode) {
    SetEnoughGold(Formula::CanAfford(player_->gold, plant->upgradePrice));
    return;
  }
  // How many levels Max buys follows the gold; the button is redrawn only when that changes.
  const Offer offer = UpgradeOffer();
  if (offer.levels != shownOffer_.levels || offer.price != shownOffer_.price) DrawUpgradeOffer();
  // Tests the price of the whole offer, so in Ten mode the button stays disabled until all the
  // offered levels can be paid together.
  SetEnoughGold(Formula::CanAfford(player_->gold, offer.price));
}

// Spends no gold here: the plant is only handed to the left panel.
void PlantShopSlotUI::OnClickBuyPlant() {
  if (!plant) return;
  if (audio_) audio_->PlayAudio(AudioName::UpgradePlant);
  if (leftFeatures_) leftFeatures_->ChangeUIForPlant(plant);
}

void PlantShopSlotUI::OnClickUpgradePlant() {
  if (!plant || !player_) return;
  // The button's look may be a second old: spend only what the player has right now.
  const Offer offer = UpgradeOffer();
  if (!Formula::CanAfford(player_->gold, offer.price)) {
    CheckEnoughGold();
    return;
  }
  if (audio_) audio_->PlayAudio(AudioName::UpgradePlant);
  if (plantAnimator) plantAnimator->SetTrigger("TriggerOn");
  // Several levels are bought as that many single presses, so each pays and sets off exactly
  // what a press of its own would.
  for (int32_t i = 0; i < offer.levels; ++i) {
    // Must stop on false: after the top level the row holds the next generation, and further
    // presses would spend gold on that plant.
    if (!UpgradeOnce()) break;
  }
}

// Returns true only if the same plant can take another press. False does not mean nothing was
// bought: reaching the top level also returns false, after its price was paid.
bool PlantShopSlotUI::UpgradeOnce() {
  if (!plant || !Formula::CanAfford(player_->gold, plant->upgradePrice)) return false;
  player_->SubtractGold(plant->upgradePrice);
  const int32_t oldLevel = plant->level;
  plant->SetLevel(plant->level + 1);
  Statistics::Add(&StatisticsData::upgrades);
  CheckEnoughGold();
  if (garden_) garden_->IncomeChanged();

  GardenPlantSlotUI* slot = nullptr;
  if (gardenUI_) {
    for (GardenPlantSlotUI* s : gardenUI_->gardenPlantSlots) {
      // Matched by object, not by id, because another plant of the same line may stand in the
      // garden. No match leaves slot null and the garden picture is not touched.
      if (s && s->plant == plant && s->plantProfitUI) {
        slot = s;
        break;
      }
    }
  }
  if (plant->level == GameController::MAX_PLANT_LEVEL) {
    // The finished plant gives up its shop flag before its successor takes the line; if both were
    // saved with it, the old plant would claim the line on the next load.
    plant->inPlantShop = false;
    // An earlier countdown is stopped first, or it would write to the same text and hide the
    // overlay too soon.
    StopRoutine(freeze_);
    freeze_ = StartRoutine(Freeze());
    if (slot) slot->SetSprite();
    if (!plantSet_ || plant->id < 0 || static_cast<size_t>(plant->id) >= plantSet_->plantSet.size()) return false;
    PlantPtr next = plantSet_->plantSet[static_cast<size_t>(plant->id)]->GetClone();
    next->SetGeneration(plant->generation + 1);
    next->inGarden = false;
    next->inPlantShop = true;
    next->inPlantInventory = false;
    next->SetLevel(0);
    // Replaces the finished plant in both the row and the shop list, since the clone has the same
    // line id; a generation 2 plant is followed by generation 3 at level 0.
    UpdatePlantShopSlotUI(next);
    return false;
  }
  // The picture is refreshed when a multiple of ten is reached: 19 to 20 turns 1 into 2, while 20
  // to 21 leaves 2 as it was.
  if (plant->level / 10 > oldLevel / 10) {
    if (plantImage) plantImage->sprite = GetSprite(*plant);
    if (slot) slot->SetSprite();
  }
  UpdatePlantShopSlotUI();
  return true;
}

Routine PlantShopSlotUI::Freeze() {
  if (freezeCG) freezeCG->Show();
  // Zero is shown for a second as well, so a freezePlantTime of 3 shows 3, 2, 1, 0 and hides the
  // overlay after four waits.
  for (int32_t n = freezePlantTime; n >= 0; --n) {
    if (freezeText) freezeText->SetText(FormatNumber::ToTimeFormat(n));
    co_await WaitForSeconds{1.0f};
  }
  if (freezeCG) freezeCG->Hide();
}

}  // namespace verdant
