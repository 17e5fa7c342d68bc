/*
 * Carries a garden out as a text code and back in. Export encodes the current save bytes with the
 * statistics; pasted text and received files both end in OfferImport, which decodes the code and
 * replaces the garden only from the dialog's OK. The clipboard and dialog callbacks can run after
 * this component is gone, so they hold a Ref and test it, while the file handler captures a bare
 * pointer and has to be cleared in OnDestroy. A successful import ends by reloading the scene.
 */
#include "ui/SaveTools.h"

#include "core/FormatNumber.h"
#include "core/GameController.h"
#include "core/PlayerSection.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "persistence/SaveCode.h"
#include "persistence/SaveRules.h"
#include "persistence/SaveSystem.h"
#include "persistence/Statistics.h"
#include "ui/DialogManager.h"

namespace verdant {

std::string SaveTools::ConfirmText(int32_t level, int64_t gold) {
  return "This code holds a garden at level " + std::to_string(level) + " with " + FormatNumber::ToFormatName(gold) +
         " " + IconSet::Tag(IconSet::GOLD) +
         ".\n\nPlay it instead of this one? This garden is kept aside on this device.";
}

void SaveTools::OnCreate() {
  files_ = engine().files;
  if (files_) files_->onFileReceived = [this](const FileExchange::Received& file) { Received(file); };
  const bool picker = files_ && files_->CanPickFile();
  if (openFileButton) openFileButton->gameObject().SetActive(picker);
  // Without the picker the line under the buttons takes its place, leaving no gap.
  RectTransform* hintRect = hint ? hint->gameObject().GetComponent<RectTransform>() : nullptr;
  RectTransform* pickerRect = openFileButton ? openFileButton->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!picker && hintRect && pickerRect) hintRect->SetAnchoredPosition(pickerRect->AnchoredPosition());
  if (hint) {
    hint->SetText(picker                             ? "Or choose a file with a save code."
                  : files_ && files_->AcceptsDrops() ? "To import a file, drop it on this window."
                                                     : "");
  }
}

void SaveTools::OnDestroy() {
  // Only while the platform still offers the same exchange: one taken away may be gone already.
  if (files_ && engine().files == files_) files_->onFileReceived = nullptr;
}

void SaveTools::Tell(const std::string& title, const std::string& text) {
  if (DialogManager* dialog = DialogManager::Instance()) dialog->ExposeDialog(title, text, false, false);
}

// The clipboard and the file are tried independently, and one success is enough to report an
// export. Storage is used only when no download was taken up. Without a running game or its bytes
// the click does nothing.
void SaveTools::OnClickExport() {
  GameController* game = GameController::Find();
  const std::optional<std::string> bytes = game ? SaveSystem::CurrentBytes(*game) : std::nullopt;
  if (!bytes) return;
  const Statistics* stats = Statistics::Current();
  const std::string code = SaveCode::Encode(*bytes, stats ? stats->Snapshot() : StatisticsData{});
  const std::string name = kExportPrefix + SaveSystem::UtcStamp() + ".txt";
  const bool copied = files_ && files_->SetClipboardText(code);
  std::string kept;
  if (files_ && files_->OfferDownload(name, code)) {
    kept = "downloaded as " + name;
  } else if (const Storage* storage = engine().storage; storage && storage->Write(name, code)) {
    kept = "saved in " + storage->Describe(name);
  }
  if (!copied && kept.empty()) {
    Tell("Export", "The save code could not be copied or saved: nothing was exported");
    return;
  }
  std::string text = copied ? "The save code is on the clipboard" : "The clipboard could not be used";
  // With both, the text reads "The save code is on the clipboard and downloaded as" and the name;
  // with the file alone, "The clipboard could not be used; the code was downloaded as" and the
  // name.
  if (!kept.empty()) text += (copied ? " and " : "; the code was ") + kept;
  Tell("Export", text + ".");
}

void SaveTools::OnClickPaste() {
  if (!files_) {
    Tell("Import", "There is no clipboard here");
    return;
  }
  files_->RequestClipboardText([alive = Ref<SaveTools>(this)](std::optional<std::string> text) {
    if (!alive) return;
    if (!text) {
      alive->Tell("Import", "The clipboard holds no text: copy a save code first");
      return;
    }
    alive->OfferImport(*text);
  });
}

void SaveTools::OnClickOpenFile() {
  if (files_ && files_->CanPickFile()) files_->PickFile();
}

// A reported problem ends the import before the bytes are looked at.
void SaveTools::Received(const FileExchange::Received& file) {
  if (!file.problem.empty()) {
    Tell("Import", file.problem + ": nothing was changed");
    return;
  }
  OfferImport(file.bytes);
}

void SaveTools::OfferImport(std::string_view code) {
  std::string problem;
  std::optional<SaveCode::Decoded> decoded = SaveCode::Decode(code, problem);
  if (!decoded) {
    Tell("Import", problem);
    return;
  }
  DialogManager* dialog = DialogManager::Instance();
  if (!dialog) return;
  // A reference into decoded, so the level and gold must be read before the save bytes are moved
  // into the OK handler below.
  const GameData& g = decoded->gameData;
  // A save without a player record is shown with the gold a new game starts with.
  const int64_t gold = g.playerData ? g.playerData->gold : PlayerSection::NEW_GAME_GOLD;
  dialog->ExposeDialog("Import", ConfirmText(SaveRules::SavedPlayerLevel(g), gold), false, true);
  dialog->AssignOKEvent([alive = Ref<SaveTools>(this), bytes = std::move(decoded->saveBytes), stats = decoded->stats] {
    if (!alive) return;
    std::string refused;
    if (!SaveSystem::ImportGame(bytes, stats, refused)) {
      alive->Tell("Import", refused);
      return;
    }
    Log::Info("a garden was imported");
    // From a routine, so the scene is rebuilt at the end of the frame, never under the button.
    alive->StartRoutine([](Engine& e) -> Routine {
      // The lambda captures nothing and takes the engine as a parameter because the lambda object
      // is a temporary that dies with this statement. The coroutine frame keeps its parameters
      // across the wait, but captures would dangle once it resumed.
      co_await NextFrame{};
      e.ReloadScene();
    }(alive->engine()));
  });
}

}  // namespace verdant
