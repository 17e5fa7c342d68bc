#pragma once

#include <string>

#include "engine/FileExchange.h"

namespace verdant {

// The desktop's clipboard (SDL's) and files dropped on the window (SDL's drop events: Debian's
// SDL 2.26 has no file chooser). A dropped file is read here, whole and only if it is a plain
// file of sane size, and handed to the game as bytes; dropped text is handed over as it is.
class SdlFileExchange : public FileExchange {
 public:
  bool SetClipboardText(std::string_view text) override;
  void RequestClipboardText(std::function<void(std::optional<std::string>)> done) override;
  bool AcceptsDrops() const override { return true; }

  // The window's drop events.
  void DroppedFile(const char* path) const;
  void DroppedText(const char* text) const;
};

}  // namespace verdant
