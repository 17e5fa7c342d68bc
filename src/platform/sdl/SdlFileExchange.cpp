/*
 * Connects the game to SDL's clipboard and to the window's drop events, and answers within the
 * call. Dropped files and dropped text both end up as one Received passed to Deliver; text fills
 * in the bytes alone.
 */
#include "platform/sdl/SdlFileExchange.h"

#include <SDL.h>

#include <filesystem>

#include "platform/posix/PosixStorage.h"

namespace verdant {

bool SdlFileExchange::SetClipboardText(std::string_view text) {
  return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

void SdlFileExchange::RequestClipboardText(std::function<void(std::optional<std::string>)> done) {
  std::optional<std::string> text;
  if (SDL_HasClipboardText()) {
    char* got = SDL_GetClipboardText();
    // An empty string counts as no text.
    if (got && *got) text = got;
    SDL_free(got);
  }
  done(std::move(text));
}

void SdlFileExchange::DroppedFile(const char* path) const {
  if (!path) return;
  const std::filesystem::path p(path);
  Received file;
  // The path is split for the folder reader; a bare name has no parent and is read from the
  // current directory.
  file.name = p.filename().string();
  // The data folder's own reader: a plain file only (no pipe or device), no larger than the cap.
  const PosixStorage folder(p.has_parent_path() ? p.parent_path() : std::filesystem::path("."));
  std::string problem;
  switch (folder.ReadFile(file.name, file.bytes, kMaxFileBytes, &problem)) {
    case Storage::ReadStatus::Ok: break;
    case Storage::ReadStatus::Missing: file.problem = "The dropped file could not be found"; break;
    case Storage::ReadStatus::Unreadable: file.problem = "The dropped file could not be read"; break;
  }
  // Whatever a failed read left behind is dropped, so a Received with a problem carries no
  // content.
  if (!file.problem.empty()) file.bytes.clear();
  Deliver(file);
}

void SdlFileExchange::DroppedText(const char* text) const {
  if (!text) return;
  Received dropped;
  dropped.bytes = text;
  Deliver(dropped);
}

}  // namespace verdant
