/*
 * Passes an accepted address to the `open` hook when set, otherwise to SDL, and returns whether
 * that succeeded.
 */
#include "platform/sdl/SdlLinkOpener.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"

namespace verdant {

bool SdlLinkOpener::OpenUrl(std::string_view url) {
  if (!IsSafeHttpsUrl(url)) {
    Log::Warning("refused to open a link that is not a plain https address");
    return false;
  }
  // A string_view need not end in a null, which c_str() guarantees.
  const std::string address(url);
  if (open) return open(address.c_str());
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning(std::string("cannot open the link: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace verdant
