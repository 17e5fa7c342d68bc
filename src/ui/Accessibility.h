#pragma once

#include <cstdint>

#include "engine/Delegate.h"
#include "engine/SceneSingleton.h"

namespace verdant {

// The player's comfort choices, all off by default and kept in the preferences: the text size
// (100, 125 or 150 %), reduced motion (decorations fade instead of moving), rarity marks (a
// letter on every rarity frame and a numeral beside every star row, so nothing depends on
// colour alone) and mute (every sound silenced without touching the saved volumes). Created
// before the rest of the interface, it puts the text size and motion choice into the engine,
// where the labels and animators read them.
class Accessibility : public SceneSingleton<Accessibility> {
 public:
  static constexpr const char* kClassName = "Accessibility";
  // Preference keys.
  static constexpr const char* TEXT_SIZE = "TextSize";
  static constexpr const char* REDUCED_MOTION = "ReducedMotion";
  static constexpr const char* RARITY_MARKS = "RarityMarks";
  static constexpr const char* MUTED = "Muted";
  static constexpr int32_t TEXT_SIZES[] = {100, 125, 150};

  int32_t TextSize() const { return textSize; }
  // Percent; anything but 100, 125 or 150 is taken as 100.
  void SetTextSize(int32_t percent);
  // 100 → 125 → 150 → 100.
  void NextTextSize();
  bool ReducedMotion() const { return reducedMotion; }
  void SetReducedMotion(bool on);
  bool RarityMarks() const { return rarityMarks; }
  void SetRarityMarks(bool on);
  bool Muted() const { return muted; }
  void SetMuted(bool on);
  void ToggleMute() { SetMuted(!muted); }

  static int32_t ValidTextSize(int32_t percent);
  // Whether marks are on in the running scene (false without one).
  static bool MarksOn();
  static bool MutedNow();

  // Raised after any choice changes (the views that show a choice redraw).
  Delegate<> OnChangedCallback;

  int32_t textSize = 100;
  bool reducedMotion = false;
  bool rarityMarks = false;
  bool muted = false;

 protected:
  void OnCreate() override;

 private:
  void Apply();
  void Store(const char* key, int32_t value);
};

}  // namespace verdant
