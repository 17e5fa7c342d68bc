#pragma once

#include "engine/Component.h"

namespace verdant {

class Garden;

// The add-to-inventory button of modify mode: sends the selected plant or item back to its
// inventory.
class ModifyGarden : public Component {
 public:
  void OnClickAddToInventory();
  Garden* garden = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
