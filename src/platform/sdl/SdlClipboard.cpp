/*
 * Copies text to and from SDL's clipboard; a read calls back before it returns, with no value when
 * there is no text or an empty string.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include <string>

namespace verdant {

void SdlClipboard::ReadText(TextCompletion done) {
  std::optional<std::string> text;
  if (SDL_HasClipboardText()) {
    if (char* raw = SDL_GetClipboardText()) {
      if (*raw != '\0') text = std::string(raw);
      SDL_free(raw);
    }
  }
  if (done) done(std::move(text));
}

bool SdlClipboard::WriteText(std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }

}  // namespace verdant
