#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "items/Rarity.h"

namespace verdant {

class CanvasGroup;
class RichText;

// A small badge that names what a colour says, for players who cannot rely on colour: the
// rarity's letter on an item's rarity frame, the tint band's numeral beside a star row. It shows
// only while the rarity-marks setting is on, and follows the setting when it changes.
class RarityMark : public Component {
 public:
  // "N", "E", "L", "M".
  static std::string Letter(Rarity rarity);
  // The star row's tint band, 0 (white) to 5 (red), as "I" to "VI"; outside that range "".
  static std::string Band(int32_t band);

  void Set(const std::string& text);
  const std::string& Text() const { return text_; }
  bool IsShown() const;

  RichText* label = nullptr;  // set in the scene
  CanvasGroup* cg = nullptr;  // set in the scene

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Redraw();
  std::string text_;
};

}  // namespace verdant
