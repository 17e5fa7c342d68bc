/*
 * Runs a chest purchase from the click to the saved result. The click handler checks the balance,
 * then draws into recievedItems, which both the opening panel and the inventory read afterwards.
 * Each item takes two draws, one for the rarity and one for an id within that rarity's run in the
 * catalogue. OnCreate looks up the singletons that these steps use, so it has to run before a
 * click can buy.
 */
#include "items/ChestManager.h"

#include "core/GameController.h"
#include "core/Player.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "items/ItemInventory.h"
#include "items/ItemSet.h"
#include "items/OpeningChestUI.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"
#include "persistence/Statistics.h"

namespace verdant {

void ChestManager::OnCreate() {
  dialogManager = DialogManager::Instance();
  player = Player::Instance();
  itemSet = ItemSet::Instance();
  openingChestUI = OpeningChestUI::Instance();
  itemInventory = ItemInventory::Instance();
  audioManager = AudioManager::Instance();
}

void ChestManager::OnClickBuyChest() {
  if (!player || player->ruby < chest.price) return;
  if (audioManager) audioManager->PlayAudio(AudioName::OpenChest);
  // ReduceRuby uses player unchecked and relies on the guard above.
  ReduceRuby();
  GetRecievedItems();
  Statistics::Add(&StatisticsData::chestsOpened);
  if (openingChestUI) {
    openingChestUI->ShowChest(chest);
    openingChestUI->RecieveJob(recievedItems);
  }
  if (itemInventory) itemInventory->AddItems(recievedItems);
  GameController::SaveSoonIfRunning();  // the rubies are spent: the chest must not be lost
}

void ChestManager::OnClickChestInfo() {
  if (!dialogManager) return;
  dialogManager->ExposeDialog(chest.name, chest.desc, false, false);
}

void ChestManager::CheckRuby(int64_t ruby) {
  if (ruby >= chest.price) EnoughRuby();
  else NotEnoughRuby();
}

void ChestManager::EnableInteractable() {
  if (buyButton && !buyButton->interactable) buyButton->interactable = true;
}

void ChestManager::DisableInteractable() {
  if (buyButton && buyButton->interactable) buyButton->interactable = false;
}

void ChestManager::ReduceRuby() { player->SetRuby(player->ruby - chest.price); }

void ChestManager::GetRecievedItems() {
  // Emptied first, or the previous purchase would be added to the inventory again.
  recievedItems = {};
  for (int32_t i = 0; i < chest.itemNumber; ++i) {
    if (ItemPtr item = RandomItem(RandomItemRarity())) recievedItems.push_back(std::move(item));
  }
}

int32_t ChestManager::Draw(int32_t low, int32_t high) {
  return randomRange ? randomRange(low, high) : Random::Shared().Range(low, high);
}

// With a table of 70, 20, 8, 2 the sums are 70, 90, 98, 100: roll 70 gives 0, roll 71 gives 1 and
// roll 99 gives 3. Rolls start at 1, so a leading 0 percent entry is passed over.
int32_t ChestManager::RarityForRoll(const Chest& c, int32_t roll) {
  int32_t sum = 0;
  for (size_t i = 0; i < c.itemProbability.size(); ++i) {
    sum += c.itemProbability[i].itemProbability;
    if (sum >= roll) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t ChestManager::RandomItemRarity() { return RarityForRoll(chest, Draw(1, 101)); }

bool ChestManager::KindRange(int32_t rarityId, int32_t& low, int32_t& high) const {
  if (!itemSet || rarityId < 0) return false;
  const std::vector<int32_t>& last = itemSet->lastIdOfEachItemType;
  if (static_cast<size_t>(rarityId) >= last.size()) return false;
  // Runs are stored by their last id only: with last ids 4, 9, 9, rarity 1 spans 5 to 9, while
  // rarity 2 gets low 10 and high 9, an empty run refused below.
  low = rarityId == 0 ? 0 : last[static_cast<size_t>(rarityId) - 1] + 1;
  high = last[static_cast<size_t>(rarityId)];
  if (low < 0 || low > high || static_cast<size_t>(high) >= itemSet->itemSet.size()) return false;
  // Every id of the run must be a template of that very rarity, or the draw would hand out a
  // foreign kind.
  for (int32_t id = low; id <= high; ++id) {
    const ItemPtr t = itemSet->Template(id);
    if (!t || static_cast<int32_t>(t->rarity) != rarityId) return false;
  }
  return true;
}

ItemPtr ChestManager::RandomItem(int32_t rarityId) {
  int32_t low = 0;
  int32_t high = -1;
  if (!KindRange(rarityId, low, high)) {
    // The lowest rarity that has kinds, as a table falling short of the roll gives Normal.
    bool found = false;
    // A null itemSet ends the loop at once with nothing found, so the code after it can use
    // itemSet unchecked.
    for (int32_t r = 0; itemSet && static_cast<size_t>(r) < itemSet->lastIdOfEachItemType.size() && !found; ++r) {
      found = KindRange(r, low, high);
    }
    if (!found) return nullptr;
  }
  // Draw excludes its upper bound, hence the + 1 to reach the last id.
  const int32_t id = Draw(low, high + 1);
  const ItemPtr t = itemSet->Template(id);
  if (!t) return nullptr;
  // The inventory may keep this very object as its stock entry and change its amount, so the
  // template itself must not be handed out.
  ItemPtr copy = t->GetClone();
  copy->amount = 1;
  return copy;
}

}  // namespace verdant
