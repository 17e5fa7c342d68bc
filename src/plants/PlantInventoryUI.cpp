#include "plants/PlantInventoryUI.h"

#include "engine/SceneObject.h"
#include "plants/PlantInventory.h"
#include "plants/PlantInventorySlotUI.h"

namespace verdant {
namespace {
void Gather(SceneObject& o, std::vector<PlantInventorySlotUI*>& out) {
  if (auto* s = o.GetComponent<PlantInventorySlotUI>()) out.push_back(s);
  for (Transform* ch : o.transform().Children()) Gather(*ch->Owner(), out);
}
constexpr uintptr_t kAddTag = 1;
constexpr uintptr_t kRemoveTag = 2;
}  // namespace

void PlantInventoryUI::OnCreate() {
  plantInventory = PlantInventory::Instance();
  plantInventory->OnAddPlantCallback.Add(DelegateKey::Tagged(this, kAddTag),
                                         [this](const PlantPtr& p, int32_t slot) { AddPlant(p, slot); });
  plantInventory->OnRemovePlantCallback.Add(DelegateKey::Tagged(this, kRemoveTag),
                                            [this](int32_t slot) { RemovePlant(slot); });
}

void PlantInventoryUI::OnDestroy() {
  if (!plantInventory) return;
  plantInventory->OnAddPlantCallback.RemoveTarget(this);
  plantInventory->OnRemovePlantCallback.RemoveTarget(this);
}

void PlantInventoryUI::EnsureSlots() {
  if (!slots.empty()) return;
  Gather(gameObject(), slots);
  for (size_t i = 0; i < slots.size(); ++i) slots[i]->id = static_cast<int32_t>(i);
}

void PlantInventoryUI::OnStart() {
  EnsureSlots();
  // A saved game fills the inventory while the scene is made, possibly before this view has
  // subscribed: every slot shows what the inventory holds now.
  if (!plantInventory) return;
  for (size_t i = 0; i < slots.size(); ++i) {
    const PlantPtr held = i < plantInventory->plants.size() ? plantInventory->plants[i] : nullptr;
    if (held) slots[i]->AddPlant(held);
    else slots[i]->RemovePlant();
  }
}

void PlantInventoryUI::AddPlant(const PlantPtr& plant, int32_t slot) {
  // Loading fills the inventory while the scene is created, before this view has started.
  EnsureSlots();
  if (slot >= 0 && static_cast<size_t>(slot) < slots.size()) slots[static_cast<size_t>(slot)]->AddPlant(plant);
}

void PlantInventoryUI::RemovePlant(int32_t slot) {
  EnsureSlots();
  if (slot >= 0 && static_cast<size_t>(slot) < slots.size()) slots[static_cast<size_t>(slot)]->RemovePlant();
}

}  // namespace verdant
