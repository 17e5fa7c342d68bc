#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace verdant {

class RichText;

// A line of advice picked at random when it starts, shown in the text on its own object.
class Hint : public Component {
 public:
  // A uniformly random index into hints; 0 when there are none.
  int32_t RandomHint() const;

  // Set in the scene.
  std::vector<std::string> hints;
  RichText* hintText = nullptr;

 protected:
  void OnStart() override;
};

}  // namespace verdant
