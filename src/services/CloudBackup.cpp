#include "services/CloudBackup.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/GameController.h"
#include "core/Player.h"
#include "engine/Engine.h"
#include "engine/FileExchange.h"
#include "engine/GameServicesSdk.h"
#include "persistence/SaveSystem.h"
#include "services/LinkCodeUI.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"

namespace verdant {
namespace {
GameServicesSdk* Services() {
  Engine* e = Engine::Current();
  return e ? e->gameServices : nullptr;
}
}  // namespace

std::string CloudBackup::FormatTime(double timestamp) {
  if (!std::isfinite(timestamp) || timestamp <= 0 || timestamp > 253402300799.0) return "an unknown date";
  const std::time_t t = static_cast<std::time_t>(timestamp);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

std::string CloudBackup::CompareText(const CloudSave& cloud, int32_t currentLevel) {
  return "In the cloud: level " + std::to_string(cloud.level) + ", saved " + FormatTime(cloud.savedAt) +
         "\nOn this device: level " + std::to_string(currentLevel) + ", playing now" +
         "\n\nReplace this garden with the cloud's? It is kept aside on this device.";
}

std::string CloudBackup::ReplaceText(const CloudSave& cloud, int32_t currentLevel) {
  return "In the cloud: level " + std::to_string(cloud.level) + ", saved " + FormatTime(cloud.savedAt) +
         "\nOn this device: level " + std::to_string(currentLevel) + ", playing now" +
         "\n\nReplace the cloud's save with this garden? The cloud's save is then gone.";
}

void CloudBackup::Notice(const std::string& text) {
  if (ReportUI* report = ReportUI::Find()) report->ShowReport(text);
}

bool CloudBackup::Ready() {
  GameServicesSdk* services = Services();
  if (!services) {
    Notice(GameServicesSdk::kNoOnlineService);
    return false;
  }
  if (!services->IsAuthenticated()) {
    Notice("Sign in to the leaderboard first");
    return false;
  }
  return true;
}

void CloudBackup::OnButtonBackUp() { BackUp(false, 0); }

void CloudBackup::BackUp(bool overCloud, int64_t cloudVersion) {
  if (!Ready()) return;
  GameController* game = GameController::Find();
  if (!game || !game->IsLoaded()) return;
  std::optional<std::string> bytes = SaveSystem::CurrentBytes(*game);
  if (!bytes) return;
  auto done = [](bool ok, CloudSave cloud, std::string problem) {
    if (ok) {
      Notice(BACKED_UP);
    } else if (cloud.version > 0) {
      AskToReplace(cloud);
    } else {
      Notice(problem);
    }
  };
  if (overCloud) Services()->ReplaceCloudSave(std::move(*bytes), cloudVersion, done);
  else Services()->UploadSave(std::move(*bytes), done);
}

// A back-up refused because the cloud moved on (another device backed up since): both gardens
// are shown, and the player picks which one wins.
void CloudBackup::AskToReplace(const CloudSave& cloud) {
  DialogManager* dialog = DialogManager::Find();
  Player* player = Player::Find();
  if (!dialog || !player) return;
  const int64_t version = cloud.version;
  dialog->AssignOKEvent([version] { BackUp(true, version); });
  dialog->AssignSecondEvent([dialog] {
    dialog->DisableDialog();
    Restore();
  });
  dialog->AssignCancelEvent(nullptr);
  if (dialog->firstButtonText) dialog->firstButtonText->SetText("Replace");
  if (dialog->secondButtonText) dialog->secondButtonText->SetText("Restore");
  dialog->ExposeDialog(NEWER_TITLE, ReplaceText(cloud, player->Level()), true, true);
}

void CloudBackup::OnButtonRestore() { Restore(); }

void CloudBackup::Restore() {
  if (!Ready()) return;
  Services()->DownloadSave([](bool ok, CloudSave cloud, std::string problem) {
    if (!ok) {
      Notice(problem);
      return;
    }
    DialogManager* dialog = DialogManager::Find();
    Player* player = Player::Find();
    if (!dialog || !player) return;
    dialog->ExposeDialog("Restore from the cloud", CompareText(cloud, player->Level()), false, true);
    const std::string bytes = std::move(cloud.bytes);
    dialog->AssignOKEvent([bytes] {
      std::string why;
      if (!SaveSystem::ReplaceWith(bytes, why)) {
        Notice(why);
        return;
      }
      if (reloadGame) reloadGame();
    });
  });
}

void CloudBackup::OnButtonLinkDevice() {
  DialogManager* dialog = DialogManager::Find();
  if (!dialog) return;
  dialog->AssignOKEvent([] { ShowLinkCode(); });
  // The dialog's second button leaves it open by itself; these close it before going on.
  dialog->AssignSecondEvent([dialog] {
    dialog->DisableDialog();
    if (LinkCodeUI* entry = LinkCodeUI::Instance()) entry->Show();
  });
  dialog->AssignCancelEvent(nullptr);
  if (dialog->firstButtonText) dialog->firstButtonText->SetText("Show a code");
  if (dialog->secondButtonText) dialog->secondButtonText->SetText("Enter a code");
  dialog->ExposeDialog(LINK_TITLE, LINK_BODY, true, true);
}

void CloudBackup::ShowLinkCode() {
  if (!Ready()) return;
  Services()->CreateLinkCode([](bool ok, std::string text) {
    if (!ok) {
      Notice(text);
      return;
    }
    DialogManager* dialog = DialogManager::Find();
    if (!dialog) return;
    // Copying saves typing when the other device is this computer's browser, or a phone that
    // shares its clipboard.
    Engine* engine = Engine::Current();
    const bool canCopy = engine && engine->files;
    if (canCopy) {
      dialog->AssignSecondEvent([text] {
        Engine* e = Engine::Current();
        const bool copied = e && e->files && e->files->SetClipboardText(text);
        Notice(copied ? "The code is copied" : "The code could not be copied");
      });
      if (dialog->secondButtonText) dialog->secondButtonText->SetText("Copy");
    }
    dialog->ExposeDialog(LINK_TITLE,
                         "On the other device, open Settings, press \"Link another device\", then \"Enter a code\" "
                         "and type this code within ten minutes:\n\n<color=#16B730>" +
                             text + "</color>",
                         canCopy, false);
  });
}

}  // namespace verdant
