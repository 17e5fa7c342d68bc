#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace verdant {

class AudioManager;
class DialogManager;
class Player;

// The operations of the debug panel's buttons: double the gold, add rubies, show and clear the
// log, play a sound, and freeze or release game time. The panel exists only in a game started
// for debugging.
class TestLog : public Component {
 public:
  void OnClickGold();
  void OnClickRuby();
  void OnClickShowLog();
  void OnClickClear();
  void OnClickPlayAudio();
  void OnTestTime();

  // The text the log dialog shows; created empty.
  static inline std::string log;

  DialogManager* dialog = nullptr;
  AudioManager* audioManager = nullptr;
  Player* player = nullptr;
  // The time scale the next press of the time button applies: 0 freezes, 1 releases.
  float a = 0.0f;

 protected:
  void OnCreate() override;
  // A freeze still held when the panel goes away is released with it.
  void OnDestroy() override;
};

}  // namespace verdant
