#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "items/Chest.h"
#include "items/Item.h"

namespace verdant {

class AudioManager;
class Button;
class DialogManager;
class ItemInventory;
class ItemSet;
class OpeningChestUI;
class Player;

// One chest of the chest shop: sells its chest for rubies. A purchase takes the price, draws the
// chest's items (a rarity from its table, then a kind of that rarity, uniformly), shows them on
// the opening panel and adds them to the item inventory. The buy button follows the ruby balance:
// the player's Ruby setter tells every chest manager the new total.
class ChestManager : public Component {
 public:
  // Bound to the chest's buy button.
  void OnClickBuyChest();
  // Bound to the chest's information button: its name over its description, OK closes.
  void OnClickChestInfo();
  // The buy button is interactable exactly while `ruby` covers the price.
  void CheckRuby(int64_t ruby);
  void EnoughRuby() { EnableInteractable(); }
  void NotEnoughRuby() { DisableInteractable(); }
  void EnableInteractable();
  void DisableInteractable();

  // The steps of a purchase.
  void GetRecievedItems();
  // A rarity drawn from the chest's table (0 Normal .. 3 Mythical).
  int32_t RandomItemRarity();
  // A fresh level-1 copy of a kind of that rarity, drawn uniformly. A rarity the catalogue has
  // no kind of draws from the lowest rarity that has kinds instead; null only for an empty
  // catalogue.
  ItemPtr RandomItem(int32_t rarityId);
  void ReduceRuby();

  // The rarity a roll of 1 to 100 gives: the first table entry whose running sum reaches the
  // roll; 0 when the table adds up to less than the roll.
  static int32_t RarityForRoll(const Chest& chest, int32_t roll);
  // The ids of one rarity's kinds, [low, high]; false when the catalogue has no kind of it.
  bool KindRange(int32_t rarityId, int32_t& low, int32_t& high) const;

  Chest chest;
  Button* buyButton = nullptr;
  std::vector<ItemPtr> recievedItems;  // the items of the last purchase
  // The uniform integer draw, [low, high); the shared generator unless a test sets one.
  std::function<int32_t(int32_t, int32_t)> randomRange;

  DialogManager* dialogManager = nullptr;
  Player* player = nullptr;
  ItemSet* itemSet = nullptr;
  OpeningChestUI* openingChestUI = nullptr;
  ItemInventory* itemInventory = nullptr;
  AudioManager* audioManager = nullptr;

 protected:
  void OnCreate() override;

 private:
  int32_t Draw(int32_t low, int32_t high);
};

}  // namespace verdant
