/*
 * Connects the garden model to the slot views on screen. ReferObject finds the collaborators and
 * subscribes to the model's callbacks, and it has to run before OnCreate, which adds the mark
 * callbacks only when the garden is known. The handlers use a place number as an index into the
 * gathered view lists, so the order in which views are gathered must match the slot ids. Each
 * frame, OnUpdate works out which rows the camera can see and pauses the label animators of the
 * others.
 */
#include "garden/GardenUI.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "garden/Garden.h"
#include "garden/GardenItemSlotUI.h"
#include "garden/GardenPlantSlotUI.h"
#include "garden/PlantProfitUI.h"
#include "garden/Pool.h"
#include "garden/TopCloud.h"
#include "plants/PlantShopUI.h"
#include "ui/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"
#include "ui/UILeftFeatures.h"

namespace verdant {
namespace {
// Walks depth first, an object's own components before its children, and appends to `out` without
// clearing it. Slot ids are given out in this order, so changing the order of the walk would pair
// views with the wrong slots.
template <class T>
void CollectInHierarchy(SceneObject& o, std::vector<T*>& out, bool activeOnly) {
  for (const auto& c : o.Components()) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (!activeOnly || o.ActiveInHierarchy()) out.push_back(t);
    }
  }
  for (Transform* ch : o.transform().Children()) CollectInHierarchy(*ch->Owner(), out, activeOnly);
}
}  // namespace

void GardenUI::ReferObject() {
  garden = Garden::Instance();
  leftFeatures = UILeftFeatures::Instance();
  plantShopUI = PlantShopUI::Instance();
  pool = Pool::Instance();
  audioManager = AudioManager::Instance();
  report = ReportUI::Instance();
  dialogManager = DialogManager::Instance();
  ListenToGarden();
}

// Covers the callbacks that ListenToGarden adds, and the two lists must be kept in step. The mark
// callbacks are left alone here, because OnCreate and OnDestroy look after them.
void GardenUI::StopListening() {
  Garden& g = *garden;
  g.OnUpdatePlantInGardenCallback.RemoveTarget(this);
  g.OnHangItemCallback.RemoveTarget(this);
  g.OnTakedownItemCallback.RemoveTarget(this);
  g.OnAddProfitCallback.RemoveTarget(this);
  g.OnPlayAudioCallback.RemoveTarget(this);
  g.OnReportCallback.RemoveTarget(this);
  g.OnShowItemInfoCallback.RemoveTarget(this);
  g.OnPlantSuccessCallback.RemoveTarget(this);
  g.OnPlantPlacedCallback.RemoveTarget(this);
  g.OnItemPlacedCallback.RemoveTarget(this);
}

void GardenUI::ListenToGarden() {
  StopListening();  // referred again: one handler each
  Garden& g = *garden;
  g.OnUpdatePlantInGardenCallback.Add(this, &GardenUI::UpdatePlantInGarden);
  g.OnHangItemCallback.Add(this, &GardenUI::HangItem);
  g.OnTakedownItemCallback.Add(this, &GardenUI::TakedownItem);
  g.OnAddProfitCallback.Add(this, &GardenUI::ShowWateringProfit);
  // The lambdas copy the collaborator pointers as they are at this moment, so ReferObject must
  // fill those members before it subscribes. A pointer replaced later is only picked up by
  // subscribing again.
  g.OnPlayAudioCallback.Add(DelegateKey::Tagged(this, 1), [a = audioManager](AudioName n) { a->PlayAudio(n); });
  g.OnReportCallback.Add(DelegateKey::Tagged(this, 2), [r = report](const std::string& text) { r->ShowReport(text); });
  g.OnShowItemInfoCallback.Add(this, &GardenUI::ShowItemInfo);
  g.OnPlantSuccessCallback.Add(DelegateKey::Tagged(this, 3), [shop = plantShopUI](int32_t id) {
    shop->PlantSuccess(id);
    shop->RefreshRow(id);
  });
  g.OnPlantPlacedCallback.Add(DelegateKey::Tagged(this, 4), [left = leftFeatures] { left->OnClickCancelPlant(); });
  g.OnItemPlacedCallback.Add(DelegateKey::Tagged(this, 5), [left = leftFeatures] { left->OnClickCancelHung(); });
}

void GardenUI::ShowWateringProfit(int32_t place, int64_t gold, int64_t exp, int32_t time) {
  // A place without a gathered view shows nothing; the profit effect needs the view's position.
  if (place < 0 || static_cast<size_t>(place) >= gardenPlantSlots.size()) return;
  pool->AddProfit(gardenPlantSlots[static_cast<size_t>(place)]->transform().Position().XY(), gold, exp, time);
}

void GardenUI::ShowItemInfo(const std::string& title, const std::string& text) {
  dialogManager->ExposeDialog(title, text, false, false);
  dialogManager->AssignOKEvent([d = dialogManager] { d->DisableDialog(); });
}

void GardenUI::OnCreate() {
  if (!garden) return;
  garden->UpDatePlantMarkCallback.Add(this, &GardenUI::ChangePlantMask);
  garden->UpDateItemMarkCallback.Add(this, &GardenUI::ChangeItemMark);
}

void GardenUI::OnDestroy() {
  if (!garden) return;
  garden->UpDatePlantMarkCallback.RemoveTarget(this);
  garden->UpDateItemMarkCallback.RemoveTarget(this);
  StopListening();
}

void GardenUI::OnStart() {
  if (topCloud) topCloud->ToRightPosition();
}

// Acts only on a change, so OnUpdate may pass the same row repeatedly at little cost. Row 2 covers
// slots 8 to 11. The row must already have its entry in rowPaused_, which OnUpdate sees to before
// it calls this.
void GardenUI::PauseRow(size_t row, bool paused) {
  if (rowPaused_[row] == paused) return;
  rowPaused_[row] = paused;
  for (size_t k = Garden::ROW_SLOTS * row; k < Garden::ROW_SLOTS * (row + 1) && k < gardenPlantSlots.size(); ++k) {
    if (Animator* a = gardenPlantSlots[k]->plantprofitAnimator) a->SetOffScreen(paused);
  }
}

void GardenUI::OnUpdate() {
  const size_t rows = gardenPlantSlots.size() / Garden::ROW_SLOTS;
  Camera* cam = scene().MainCamera();
  if (!cam || rows == 0) return;
  if (rowPaused_.size() != rows) {
    rowPaused_.resize(rows, false);  // a new row starts in view; the pass below sorts it
    rowsSorted_ = false;
  }
  int32_t first = 0, last = -1;
  if (pauseOffScreenRows) {
    // A row reaches from its item places below its centre to its labels, and the texts rising
    // from a tapped plant, above it; a row's height of slack on either side.
    constexpr float kBelow = 1.5f + DISTANCE, kAbove = 3.0f + DISTANCE;
    const Rect view = cam->ViewRect();
    // The inverse of GetCloudlandPosition: the lowest row whose top edge reaches the view, rounded
    // up, and the highest whose bottom edge does, rounded down. Were START_POSITION 0 and DISTANCE
    // 2, a view from 10 to 20 would give ceil(2.5) = 3 and floor(11.75) = 11.
    const float low = std::ceil((view.y - kAbove - START_POSITION) / DISTANCE);
    const float high = std::floor((view.y + view.h + kBelow - START_POSITION) / DISTANCE);
    // Clamped while still float, so a far-off camera can't overflow the cast. The bounds also
    // allow an empty range: with 5 rows and a view far above them, first becomes 5 and last 4, and
    // all rows are paused.
    first = static_cast<int32_t>(std::clamp(low, 0.0f, static_cast<float>(rows)));
    last = static_cast<int32_t>(std::clamp(high, -1.0f, static_cast<float>(rows) - 1.0f));
  } else {
    last = static_cast<int32_t>(rows) - 1;
  }
  if (rowsSorted_ && first == shownFirst_ && last == shownLast_) return;
  // Only the rows that left or entered the view change, after one pass over all of them.
  const size_t from = rowsSorted_ ? static_cast<size_t>(std::max(std::min(first, shownFirst_), 0)) : 0;
  // The span covers both the old and the new range. Going from rows 2 to 4 to rows 3 to 5 visits 2
  // to 5: row 2 is paused, row 5 resumes, and 3 and 4 stay as they are. Rows outside both ranges
  // are already paused.
  const size_t to = rowsSorted_ ? std::min(static_cast<size_t>(std::max(last, shownLast_) + 1), rows) : rows;
  for (size_t r = from; r < to; ++r) {
    const auto row = static_cast<int32_t>(r);
    PauseRow(r, row < first || row > last);
  }
  shownFirst_ = first;
  shownLast_ = last;
  rowsSorted_ = true;
}

// Row 0 lies at START_POSITION and each further row one DISTANCE higher. OnUpdate solves this same
// formula for the row number, so the two must change together.
Vec3 GardenUI::GetCloudlandPosition(int32_t id) {
  return {0.0f, static_cast<float>(id) * DISTANCE + START_POSITION, 0.0f};
}

// Without a garden both counts are zero and nothing is drawn. Lands drawn earlier are not removed,
// so a second call would lay a second set over the first.
void GardenUI::DrawCloudLands() {
  const auto n = static_cast<int32_t>(garden ? garden->plants.size() : 0);
  cloudlandCount = n / static_cast<int32_t>(Garden::ROW_SLOTS);
  plantCount = n;
  for (int32_t k = 0; k < cloudlandCount; ++k) DrawOneCloudland(k);
}

void GardenUI::DrawOneCloudland(int32_t id) {
  if (!cloudlandPrefab.build) return;
  // Made a child of this object, because the slot views are gathered from this hierarchy alone.
  scene().Instantiate(cloudlandPrefab, GetCloudlandPosition(id), &gameObject());
}

void GardenUI::CollectPlantSlots(std::vector<GardenPlantSlotUI*>& out) const {
  out.clear();
  CollectInHierarchy(const_cast<SceneObject&>(gameObject()), out, true);
}

void GardenUI::InitGardenSlotsUI() {
  CollectPlantSlots(gardenPlantSlots);
  // Only views still at -1 are numbered; one that already has an id keeps it.
  for (size_t i = 0; i < gardenPlantSlots.size(); ++i) {
    if (gardenPlantSlots[i]->id < 0) gardenPlantSlots[i]->id = static_cast<int32_t>(i);
  }
  gardenItemSlots.clear();
  CollectInHierarchy(gameObject(), gardenItemSlots, true);
  for (size_t i = 0; i < gardenItemSlots.size(); ++i) {
    if (gardenItemSlots[i]->id < 0) gardenItemSlots[i]->id = static_cast<int32_t>(i);
  }
  plantProfitUIs.clear();
  // Inactive labels are gathered too, since a slot hides its label once its plant is gone.
  CollectInHierarchy(gameObject(), plantProfitUIs, false);
}

void GardenUI::RegatherAfterExpansion() {
  CollectPlantSlots(gardenPlantSlots);
  // New views sit at the end: number from the last one down until one already has its id.
  for (size_t i = gardenPlantSlots.size(); i-- > 0;) {
    // With 8 numbered slots and 4 new ones, indexes 11 down to 8 get their ids and the loop ends
    // at 7. This relies on new rows coming last in the walk.
    if (gardenPlantSlots[i]->id != -1) break;
    gardenPlantSlots[i]->id = static_cast<int32_t>(i);
  }
  gardenItemSlots.clear();
  CollectInHierarchy(gameObject(), gardenItemSlots, true);
  for (size_t i = 0; i < gardenItemSlots.size(); ++i) gardenItemSlots[i]->id = static_cast<int32_t>(i);
  plantProfitUIs.clear();
  CollectInHierarchy(gameObject(), plantProfitUIs, false);
}

// The callback carries only the place, so the plant is read from the model, which must be up to
// date before it raises the call. A null entry there means the slot is cleared.
void GardenUI::UpdatePlantInGarden(int32_t place) {
  if (place < 0 || static_cast<size_t>(place) >= gardenPlantSlots.size() || !garden) return;
  GardenPlantSlotUI* slot = gardenPlantSlots[static_cast<size_t>(place)];
  const PlantPtr plant =
      static_cast<size_t>(place) < garden->plants.size() ? garden->plants[static_cast<size_t>(place)] : nullptr;
  if (plant) slot->PlantPlant(plant, place);
  else slot->UprootPlant(place);
}

void GardenUI::RefreshPlants() {
  for (int32_t i = 0; i < plantCount; ++i) RefreshPlant(i);
}

void GardenUI::HangItem(const ItemPtr& item, int32_t place) {
  if (place >= 0 && static_cast<size_t>(place) < gardenItemSlots.size())
    gardenItemSlots[static_cast<size_t>(place)]->HangItem(item);
}

void GardenUI::TakedownItem(int32_t place) {
  if (place >= 0 && static_cast<size_t>(place) < gardenItemSlots.size())
    gardenItemSlots[static_cast<size_t>(place)]->TakedownItem();
}

// Brings all item views in line with the model at once. Views past the end of the model's list are
// cleared like empty places.
void GardenUI::HangMassItems() {
  if (!garden) return;
  for (size_t k = 0; k < gardenItemSlots.size(); ++k) {
    const ItemPtr item = k < garden->items.size() ? garden->items[k] : nullptr;
    if (item) gardenItemSlots[k]->HangItem(item);
    else gardenItemSlots[k]->TakedownItem();
  }
}

void GardenUI::ChangeItemMark() {
  if (!garden) return;
  switch (garden->gardenMode) {
    case GardenMode::MODIFY:
    case GardenMode::HANGITEM:
      for (GardenItemSlotUI* s : gardenItemSlots) s->DisplayItemMark();
      break;
    case GardenMode::NORMAL:
      for (GardenItemSlotUI* s : gardenItemSlots) s->HideItemMark();
      break;
    // The planting modes leave the item marks as they are; marks already showing stay until the
    // mode is NORMAL.
    case GardenMode::PLANT:
    case GardenMode::PUTPLANT: break;
  }
}

void GardenUI::ChangePlantMask() {
  if (!garden) return;
  switch (garden->gardenMode) {
    case GardenMode::PLANT:
    case GardenMode::MODIFY:
    case GardenMode::PUTPLANT:
      // All slots can be told, because a slot that holds a plant ignores both mark calls and keeps
      // its picture.
      for (GardenPlantSlotUI* s : gardenPlantSlots) s->DisplayPlantMark();
      break;
    case GardenMode::NORMAL:
      for (GardenPlantSlotUI* s : gardenPlantSlots) s->HidePlantMark();
      break;
    case GardenMode::HANGITEM: break;
  }
}

}  // namespace verdant
