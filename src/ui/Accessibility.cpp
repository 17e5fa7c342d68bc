/*
 * Loads the comfort choices from the preferences and passes each change on. A setter updates its
 * field and then calls Store, which saves the value, refreshes the engine's copies and tells the
 * listeners. Marks and mute are not copied to the engine; other code asks for them through the
 * static queries.
 */
#include "ui/Accessibility.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "ui/AudioManager.h"

namespace verdant {

// Unlisted values are not rounded to the nearest size: 130 gives 100, not 125. Stored values pass
// through here too.
int32_t Accessibility::ValidTextSize(int32_t percent) {
  for (int32_t s : TEXT_SIZES) {
    if (s == percent) return s;
  }
  return 100;
}

void Accessibility::OnCreate() {
  Instance();  // cached: every sound asks whether the game is muted
  if (const Prefs* prefs = engine().prefs) {
    textSize = ValidTextSize(prefs->GetInt(TEXT_SIZE, 100));
    reducedMotion = prefs->GetInt(REDUCED_MOTION, 0) != 0;
    rarityMarks = prefs->GetInt(RARITY_MARKS, 0) != 0;
    muted = prefs->GetInt(MUTED, 0) != 0;
  }
  Apply();
}

void Accessibility::Apply() {
  engine().textScale = static_cast<float>(textSize) / 100.0f;
  engine().reducedMotion = reducedMotion;
}

// The field must be set before this call, since Apply and the listeners read the fields. Without
// preferences the choice still takes effect but isn't saved.
void Accessibility::Store(const char* key, int32_t value) {
  if (Prefs* prefs = engine().prefs) prefs->SetInt(key, value);
  Apply();
  OnChangedCallback.Invoke();
}

void Accessibility::SetTextSize(int32_t percent) {
  textSize = ValidTextSize(percent);
  Store(TEXT_SIZE, textSize);
}

void Accessibility::NextTextSize() {
  const int32_t next = textSize == 100 ? 125 : textSize == 125 ? 150 : 100;
  SetTextSize(next);
}

void Accessibility::SetReducedMotion(bool on) {
  reducedMotion = on;
  Store(REDUCED_MOTION, on ? 1 : 0);
}

void Accessibility::SetRarityMarks(bool on) {
  rarityMarks = on;
  Store(RARITY_MARKS, on ? 1 : 0);
}

void Accessibility::SetMuted(bool on) {
  muted = on;
  Store(MUTED, on ? 1 : 0);
  // The loop follows at once; effects check as they play.
  if (AudioManager* audio = AudioManager::Find()) audio->ChangeBackgroundSoundVolume();
}

bool Accessibility::MarksOn() {
  const Accessibility* a = Find();
  return a && a->rarityMarks;
}

bool Accessibility::MutedNow() {
  const Accessibility* a = Find();
  return a && a->muted;
}

}  // namespace verdant
