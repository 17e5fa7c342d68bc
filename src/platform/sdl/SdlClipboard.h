#pragma once

#include "engine/Clipboard.h"

namespace verdant {

// The desktop's clipboard through SDL: reads answer at once.
class SdlClipboard : public Clipboard {
 public:
  void ReadText(TextCompletion done) override;
  bool WriteText(std::string_view text) override;
};

}  // namespace verdant
