#pragma once

#include <optional>
#include <vector>

#include "engine/SceneSingleton.h"
#include "items/Chest.h"
#include "items/Item.h"

namespace verdant {

class Animator;
class CanvasGroup;
class Image;
class RichText;
class SceneObject;
class SlotInChestUI;

// The chest-opening panel: covers the screen while open, shows the bought chest and reveals its
// items one by one, half a second apart, then offers OK, which closes it.
class OpeningChestUI : public SceneSingleton<OpeningChestUI> {
 public:
  static constexpr const char* kClassName = "OpeningChestUI";
  static constexpr float FIRST_REVEAL = 0.5f;  // seconds of game time to the first slot
  static constexpr float REVEAL_STEP = 0.5f;   // seconds between two slots
  static constexpr float OK_AFTER = 1.0f;      // seconds from the last slot's turn to the OK button

  // Shows a purchase: the panel opens and the slots are filled and scheduled.
  void RecieveJob(const std::vector<ItemPtr>& items);
  void ModifySlot();
  // The chest's picture and name over the reveal (the chest being opened).
  void ShowChest(const Chest& chest);

  void OnableOKButton();
  void DisableOKButton();
  void EnablePanel();
  void OnShowPanel() { EnablePanel(); }
  void DisablePanel();
  // Bound to the OK button: the panel closes and every slot is put away.
  void OnClickOkButton();
  bool IsOpen() const;

  CanvasGroup* parrentCG = nullptr;
  SceneObject* flare = nullptr;
  SceneObject* itemUI = nullptr;
  // Unset: gathered from the children when the panel starts (an empty list stays empty).
  std::optional<std::vector<SlotInChestUI*>> slotInChestUIs;
  CanvasGroup* okCG = nullptr;
  std::vector<ItemPtr> recievedItems;
  Image* chestIcon = nullptr;
  RichText* chestName = nullptr;
  Animator* chestAnimator = nullptr;  // the chest's shake and burst on "TriggerOn"
  // Distance between two reveal slots (reference pixels): a purchase with fewer items than
  // slots is centred by moving itemUI; 0 leaves it where it is.
  float slotSpacing = 0.0f;

 protected:
  void OnStart() override;

 private:
  RoutineHandle okPending_;
};

}  // namespace verdant
