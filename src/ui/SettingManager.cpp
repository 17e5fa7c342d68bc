/*
 * Restores the player's sound and notation choices from the preferences at start, applies them,
 * and stores later changes. The setters limit a value, keep it in a field and pass it on to the
 * slider, toggles or audio manager. Volumes are written by the slider handlers, whereas the loop
 * and notation setters write for themselves. The notation itself lives in FormatNumber, so
 * changing it also means redrawing the amounts already on screen. The remaining handlers open
 * pages, the store link and the new-game dialog.
 */
#include "ui/SettingManager.h"

#include <algorithm>
#include <cmath>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "core/GameController.h"
#include "core/PlayerUI.h"
#include "garden/GardenUI.h"
#include "garden/TopCloud.h"
#include "plants/PlantShopSlotUI.h"
#include "plants/PlantShopUI.h"
#include "core/MConstant.h"
#include "engine/Engine.h"
#include "engine/LinkOpener.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/DialogManager.h"
#include "ui/MyColor.h"
#include "ui/Policy.h"
#include "ui/ReportUI.h"

namespace verdant {

// The finite test comes first because std::clamp would let a NaN through. NaN and infinities
// become full volume, while 1.7 becomes 1 and -0.2 becomes 0.
float SettingManager::ClampVolume(float value) {
  if (!std::isfinite(value)) return 1.0f;
  return std::clamp(value, 0.0f, 1.0f);
}

// An id outside the range goes to the nearest end, so -1 selects loop 0 and one that is too large
// selects the last loop.
int32_t SettingManager::ClampSoundID(int32_t value) {
  return std::clamp<int32_t>(value, 0, static_cast<int32_t>(AudioManager::kLoopCount) - 1);
}

void SettingManager::OnCreate() {
  report = ReportUI::Instance();
  policy = Policy::Instance();
}

void SettingManager::OnStart() {
  // Resolved here rather than at creation: the audio manager resolves the settings when it is
  // created, and two bare singletons creating each other would never end.
  audioManager = AudioManager::Instance();
  Prefs* prefs = engine().prefs;
  // 1. The effect volume: read, or write the default on a first start.
  float sfx = 1.0f;
  if (prefs && prefs->HasKey(MConstant::SFX_VOLUME)) {
    sfx = prefs->GetFloat(MConstant::SFX_VOLUME, 1.0f);
  } else if (prefs) {
    prefs->SetFloat(MConstant::SFX_VOLUME, 1.0f);
  }
  // Sets the field and the slider without writing the preference, so a stored value out of range
  // stays stored until the slider is next moved.
  SetSfxVolume(sfx);
  // 2. The background volume, through the property so the loop follows.
  float background = 1.0f;
  if (prefs && prefs->HasKey(MConstant::BACKGROUND_SOUND_VOLUME)) {
    background = prefs->GetFloat(MConstant::BACKGROUND_SOUND_VOLUME, 1.0f);
  } else if (prefs) {
    prefs->SetFloat(MConstant::BACKGROUND_SOUND_VOLUME, 1.0f);
  }
  SetBackgroundSoundVolume(background);
  // 3. The loop: recolours the toggles, selects the clip, starts it and writes the preference.
  int32_t id = static_cast<int32_t>(BackgroundSound::Piano);
  // No default is written here, unlike for the volumes: SetBackgroundSoundID stores the id it
  // settles on, which also replaces a stored id that is out of range.
  if (prefs && prefs->HasKey(MConstant::BACKGROUND_SOUND_ID)) id = prefs->GetInt(MConstant::BACKGROUND_SOUND_ID, id);
  SetBackgroundSoundID(id);
  // 4. How amounts are written: only a stored choice is applied; nothing is written until the
  // player makes one.
  Notation notation = Notation::Short;
  if (prefs && prefs->HasKey(MConstant::NUMBER_NOTATION)) {
    notation = FormatNumber::NotationFrom(prefs->GetInt(MConstant::NUMBER_NOTATION, 0));
  }
  // FormatNumber holds the notation outside this component, so it may already be the wanted one;
  // the redraw is then skipped.
  if (notation != FormatNumber::CurrentNotation()) {
    FormatNumber::SetNotation(notation);
    RedrawAmounts();
  }
  DrawNotationToggle();
}

void SettingManager::SetNumberNotation(Notation value) {
  // Must come first: the toggles and the redrawn amounts both read the notation back from
  // FormatNumber.
  FormatNumber::SetNotation(value);
  if (Prefs* prefs = engine().prefs) prefs->SetInt(MConstant::NUMBER_NOTATION, static_cast<int32_t>(value));
  DrawNotationToggle();
  RedrawAmounts();
}

void SettingManager::DrawNotationToggle() {
  for (size_t i = 0; i < notationToggle.size(); ++i) {
    if (Image* toggle = notationToggle[i]) {
      // The position in the array is compared with the enum's value, so the toggles have to be
      // assigned in enum order.
      toggle->color = static_cast<int32_t>(i) == static_cast<int32_t>(FormatNumber::CurrentNotation())
                          ? MyColor::BLUE
                          : MyColor::LIGHT_BLUE;
    }
  }
}

// Each display is looked up with Find, so one that does not exist is passed over instead of being
// created for the redraw.
void SettingManager::RedrawAmounts() {
  if (PlayerUI* ui = PlayerUI::Find()) ui->RedrawAmounts();
  if (GardenUI* gardenUI = GardenUI::Find(); gardenUI && gardenUI->topCloud) gardenUI->topCloud->ToRightPosition();
  if (PlantShopUI* shop = PlantShopUI::Find()) {
    for (PlantShopSlotUI* row : shop->plantShopSlotsUI) {
      if (row) row->UpdatePlantShopSlotUI();
    }
  }
  if (BoosterManager* boosters = BoosterManager::Find()) {
    for (Booster* b : boosters->boosters) {
      if (b) b->UpdateUI();
    }
  }
}

// The page is taken out of the scene's layout while closed, so none of its buttons stands over
// the settings page's own.
void SettingManager::OnClickMore() {
  if (!moreCG) return;
  moreCG->gameObject().SetActive(true);
  moreCG->Show();
}

void SettingManager::OnClickCloseMore() {
  if (!moreCG) return;
  moreCG->Hide();
  moreCG->gameObject().SetActive(false);
}

bool SettingManager::IsMoreShown() const { return moreCG && moreCG->gameObject().ActiveSelf() && moreCG->alpha > 0.0f; }

void SettingManager::SetSfxVolume(float value) {
  sfxVolume = ClampVolume(value);
  // Without notifying, so that setting the value from code does not run the slider's own change
  // handler.
  if (sfxVolumeSlider) sfxVolumeSlider->SetValueWithoutNotify(sfxVolume);
}

void SettingManager::SetBackgroundSoundVolume(float value) {
  backgroundSoundVolume = ClampVolume(value);
  if (backgroundSoundVolumeSlider) backgroundSoundVolumeSlider->SetValueWithoutNotify(backgroundSoundVolume);
  // The call carries no value, so the field has to be updated before it. Until OnStart has
  // resolved the audio manager, only the field and slider change.
  if (audioManager) audioManager->ChangeBackgroundSoundVolume();
}

void SettingManager::SetBackgroundSoundID(int32_t value) {
  // Stored before anything else because the toggles are coloured from this field. The clip is then
  // selected before it is played.
  backgroundSoundID = ClampSoundID(value);
  SetToggleUI();
  if (audioManager) {
    audioManager->SetBackgroundSound();
    audioManager->PlayBackgroundSound();
  }
  if (Prefs* prefs = engine().prefs) prefs->SetInt(MConstant::BACKGROUND_SOUND_ID, backgroundSoundID);
}

void SettingManager::OnSFXVolumeChange() {
  if (!sfxVolumeSlider) return;
  sfxVolume = ClampVolume(sfxVolumeSlider->Value());
  if (Prefs* prefs = engine().prefs) prefs->SetFloat(MConstant::SFX_VOLUME, sfxVolume);
}

void SettingManager::OnBackgroundSoundVolumeChange() {
  if (!backgroundSoundVolumeSlider) return;
  SetBackgroundSoundVolume(backgroundSoundVolumeSlider->Value());
  // Writes the field, which the setter has limited to 0 to 1, and not the slider's raw value.
  if (Prefs* prefs = engine().prefs) prefs->SetFloat(MConstant::BACKGROUND_SOUND_VOLUME, backgroundSoundVolume);
}

std::string SettingManager::StoreLink() const {
  // An address given for the store page wins; otherwise the link is the prefix with the package
  // identifier appended.
  if (!storePageAddress.empty()) return storePageAddress;
  return STORE_LINK_PREFIX + packageIdentifier;
}

void SettingManager::OnclickRateTheGane() {
  LinkOpener* links = engine().links;
  if (!links || !links->OpenUrl(StoreLink())) Log::Warning("the store page could not be opened");
}

void SettingManager::OnClickRatio() {
  if (report) report->ShowReport("Comming soon");
}

void SettingManager::OnClickPolicy() {
  if (policy) policy->ShowPolicy();
}

void SettingManager::SetToggleUI() {
  for (size_t i = 0; i < backgroundSoundToggle.size(); ++i) {
    if (Image* toggle = backgroundSoundToggle[i]) {
      toggle->color = static_cast<int32_t>(i) == backgroundSoundID ? MyColor::BLUE : MyColor::LIGHT_BLUE;
    }
  }
}

void SettingManager::OnClickNewGame() {
  DialogManager* d = DialogManager::Instance();
  if (!d) return;
  d->AssignOKEvent([] {
    // Looked up when OK is pressed, not when the dialog opens, so the handler holds no pointer
    // that could have gone stale meanwhile.
    if (GameController* controller = GameController::Find()) controller->StartNewGame();
  });
  // The dialog is shared, so a cancel handler assigned by an earlier user is cleared here.
  d->AssignCancelEvent(nullptr);
  if (d->firstButtonText) d->firstButtonText->SetText("Start");
  d->ExposeDialog(NEW_GAME_TITLE, NEW_GAME_BODY, false, true);
}

}  // namespace verdant
