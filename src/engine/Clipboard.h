#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace verdant {

// The system's clipboard, for text. Reading may take a while (a browser asks the player first),
// so the text comes back through `done` on the main thread, at once or in a later frame; nullopt
// when there is no text or it may not be read. A reader must treat the text as outside input.
class Clipboard {
 public:
  using TextCompletion = std::function<void(std::optional<std::string> text)>;
  virtual ~Clipboard() = default;
  virtual void ReadText(TextCompletion done) = 0;
  // Puts `text` on the clipboard; false when it could not.
  virtual bool WriteText(std::string_view text) = 0;
  // Moves reads in flight on; the engine calls it at the start of every frame.
  virtual void Poll() {}
};

}  // namespace verdant
