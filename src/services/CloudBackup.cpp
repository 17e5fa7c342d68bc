/*
 * Handles the cloud buttons: upload this garden, download and restore the cloud's, and request a
 * link code. Each handler first passes Ready, then starts a call on the game service whose
 * completion reports through a notice or a dialog. A restore has one more step: the downloaded
 * bytes wait in the dialog's OK handler, and the save is replaced and the game reloaded only if
 * the player accepts.
 */
#include "services/CloudBackup.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/GameController.h"
#include "core/Player.h"
#include "engine/Engine.h"
#include "engine/GameServicesSdk.h"
#include "persistence/SaveSystem.h"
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
  // NaN, infinities and out-of-range values are turned away before the cast, which is undefined
  // for a double that time_t cannot hold. The upper bound is the last second of the year 9999, so
  // the year keeps four digits. For example, 90061 gives "1970-01-02 01:01 UTC", with the odd
  // second dropped.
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

void CloudBackup::OnButtonBackUp() {
  if (!Ready()) return;
  GameController* game = GameController::Find();
  if (!game || !game->IsLoaded()) return;
  const std::optional<std::string> bytes = SaveSystem::CurrentBytes(*game);
  if (!bytes) return;
  Services()->UploadSave(*bytes, [](bool ok, CloudSave cloud, std::string problem) {
    // A refused upload that comes back with a cloud version above 0 is reported as a newer save
    // there; otherwise the problem text from the service is shown.
    if (ok) {
      Notice("Backed up to the cloud");
    } else if (cloud.version > 0) {
      Notice("The cloud has a newer save (level " + std::to_string(cloud.level) + "): restore it first");
    } else {
      Notice(problem);
    }
  });
}

void CloudBackup::OnButtonRestore() {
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
    // The OK handler runs after this completion has returned and cloud is gone, so it holds its
    // own copy of the bytes.
    const std::string bytes = std::move(cloud.bytes);
    dialog->AssignOKEvent([bytes] {
      std::string why;
      // A failed replacement shows why and skips the reload, so the running garden goes on.
      if (!SaveSystem::ReplaceWith(bytes, why)) {
        Notice(why);
        return;
      }
      if (reloadGame) reloadGame();
    });
  });
}

void CloudBackup::OnButtonLinkDevice() {
  if (!Ready()) return;
  Services()->CreateLinkCode([](bool ok, std::string text) {
    if (!ok) {
      Notice(text);
      return;
    }
    if (DialogManager* dialog = DialogManager::Find()) {
      dialog->ExposeDialog("Link another device",
                           "On the other device, start the game with --link " + text +
                               " within ten minutes: it joins this garden's leaderboard and cloud save.\n\n" + text,
                           false, false);
    }
  });
}

}  // namespace verdant
