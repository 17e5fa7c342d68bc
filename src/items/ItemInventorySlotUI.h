#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "items/Item.h"
#include "items/Rarity.h"

namespace verdant {

class AudioManager;
class Button;
class CanvasGroup;
class DialogManager;
class Garden;
class GardenUI;
class Image;
class RarityMark;
class ItemInventory;
class ItemStar;
class ReportUI;
class RichText;
class UILeftFeatures;

// One row of the item page: an inventory entry's picture, level and name in its rarity's
// colour, spare-copy count, skill icons, upgrade price and stars, with its four actions: place
// (hang it in the garden), upgrade, split and information. Rows draw what the entry holds; the
// inventory decides.
class ItemInventorySlotUI : public Component {
 public:
  ItemPtr Item() const { return item; }
  // Redraws the row for the entry (a row whose entry stands for no copy is put away).
  void SetItem(const ItemPtr& v);

  // Bound to the row's buttons.
  void OnClickPlace();
  void OnClickUpgrade();
  void OnclickSplitButton();
  void OnClickItemInfo();

  // Four copies of this kind already hang in the garden.
  bool CheckMaximum() const;
  void GetHangItem();
  // The garden has hung the copy: the inventory gives it up from the entry pressed.
  void HangItemSuccessed();
  void SetPriceText(int32_t amountMaterial, int32_t price);
  void EnoughMaterial(int32_t amountMaterial, int32_t price);
  void NotEnoughMaterial(int32_t amountMaterial, int32_t price);
  static Color GetColor(Rarity rarity);
  static std::string GetColorCode(Rarity rarity);
  // "Lv " + level + ". " + name.
  static std::string NameText(const verdant::Item& item);

  int32_t id = 0;  // the row's position, equal to its entry's position in the inventory list
  ItemPtr item;
  Image* icon = nullptr;
  Image* background = nullptr;
  RarityMark* rarityMark = nullptr;  // the rarity's letter on the frame
  RichText* name = nullptr;
  RichText* price = nullptr;
  RichText* amount = nullptr;
  CanvasGroup* hungCG = nullptr;
  Button* placeButton = nullptr;
  Button* upgradeButton = nullptr;
  RichText* upgradeText = nullptr;
  CanvasGroup* splitButtonCG = nullptr;
  RichText* bonusText = nullptr;
  CanvasGroup* placeButtonCG = nullptr;
  CanvasGroup* upgradeButtonCG = nullptr;
  ItemStar* itemStar = nullptr;

  DialogManager* dialogManager = nullptr;
  ItemInventory* itemInventory = nullptr;
  UILeftFeatures* uILeftFeatures = nullptr;
  Garden* garden = nullptr;
  GardenUI* gardenUI = nullptr;
  AudioManager* audioManager = nullptr;
  ReportUI* report = nullptr;
  ReportUI* reportUI = nullptr;

  // Between the place press and the garden's success report: the copy being placed and the
  // entry it comes from (remembered, since a re-sort may give the row another entry meanwhile).
  ItemPtr hangItem;
  ItemPtr hangEntry;

 protected:
  void OnCreate() override;

 private:
  void Redraw();
};

}  // namespace verdant
