#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace verdant {

struct CloudSave;

// The cloud buttons of the settings screen: back the garden up, restore it from the cloud
// (after showing both saves' levels and dates and asking), and show a code that links another
// device to this player. Everything goes through the game service; a call that fails shows a
// short notice and changes nothing.
class CloudBackup : public Component {
 public:
  void OnButtonBackUp();
  void OnButtonRestore();
  void OnButtonLinkDevice();

  // Starts the game again from the save file; set by the scene that builds the game. A restore
  // replaces the file and then calls it.
  static inline std::function<void()> reloadGame;

  // "2026-12-31 19:05 UTC" for seconds since 1970.
  static std::string FormatTime(double timestamp);
  // The dialog text that compares the cloud's save with the garden being played.
  static std::string CompareText(const CloudSave& cloud, int32_t currentLevel);

 private:
  // Static: a completion may run after the settings screen is gone, and finds the notice and
  // the dialog of the scene that is showing then.
  static void Notice(const std::string& text);
  // True when the service is there and signed in; else says so.
  static bool Ready();
};

}  // namespace verdant
