#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace verdant {

struct CloudSave;

// The cloud buttons of the settings screen: back the garden up (and, when the cloud holds a
// newer save, offer to replace it anyway after showing both), restore it from the cloud (after
// showing both saves' levels and dates and asking), and link devices: show a code here for
// another device, or enter one another device shows. Everything goes through the game service;
// a call that fails shows a short notice and changes nothing.
class CloudBackup : public Component {
 public:
  void OnButtonBackUp();
  void OnButtonRestore();
  void OnButtonLinkDevice();

  // The steps behind the buttons, for the dialogs that lead to them.
  static void Restore();
  static void ShowLinkCode();

  static constexpr const char* LINK_TITLE = "Link another device";
  static constexpr const char* LINK_BODY =
      "Play this garden on another device too: show a code here and enter it there.\n\n"
      "Or enter the code another device shows, to play its garden here.";
  static constexpr const char* NEWER_TITLE = "A newer cloud save";
  static constexpr const char* BACKED_UP = "Backed up to the cloud";

  // Starts the game again from the save file; set by the scene that builds the game. A restore
  // replaces the file and then calls it.
  static inline std::function<void()> reloadGame;

  // "2026-12-31 19:05 UTC" for seconds since 1970.
  static std::string FormatTime(double timestamp);
  // The dialog text that compares the cloud's save with the garden being played.
  static std::string CompareText(const CloudSave& cloud, int32_t currentLevel);
  // The dialog text that asks before this garden replaces the cloud's newer one.
  static std::string ReplaceText(const CloudSave& cloud, int32_t currentLevel);

 private:
  // Static: a completion may run after the settings screen is gone, and finds the notice and
  // the dialog of the scene that is showing then.
  static void Notice(const std::string& text);
  // True when the service is there and signed in; else says so.
  static bool Ready();
  static void BackUp(bool overCloud, int64_t cloudVersion);
  static void AskToReplace(const CloudSave& cloud);
};

}  // namespace verdant
