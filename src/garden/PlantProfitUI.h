#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace verdant {

class RichText;

// A planted slot's income label: the gold and experience of one tick, each behind its icon.
// Each label reuses its own text builder, so the per-second rewrite allocates nothing.
class PlantProfitUI : public Component {
 public:
  void SetGoldnExp(std::string_view gold, std::string_view exp);
  void SetGoldText(std::string_view gold);
  void SetExpText(std::string_view exp);

  RichText* gold = nullptr;
  RichText* exp = nullptr;

 private:
  std::string goldBuilder_;
  std::string expBuilder_;
};

}  // namespace verdant
