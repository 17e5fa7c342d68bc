#pragma once

#include <functional>
#include <string_view>

#include "engine/LinkOpener.h"

namespace verdant {

// Opens https addresses with the desktop's browser through SDL_OpenURL, which hands the address
// to the system's opener as a single argument (no shell). Anything but a plain https address is
// refused with a log line.
class SdlLinkOpener : public LinkOpener {
 public:
  bool OpenUrl(std::string_view url) override;

  // Replaces the system call, for tests: receives the address that would have been opened.
  std::function<bool(const char* url)> open;
};

}  // namespace verdant
