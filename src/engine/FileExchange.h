#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace verdant {

// What the platform offers for moving text in and out of the game: the system clipboard, and
// files the player hands over (dropped on the window, chosen in a file picker) or takes away (a
// browser download). The game never sees where a handed-over file came from, only its bytes.
class FileExchange {
 public:
  virtual ~FileExchange() = default;

  // Larger than any file the game would take in; a larger one is refused by the platform.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  // Puts text on the clipboard; false when the platform could not.
  virtual bool SetClipboardText(std::string_view text) = 0;
  // Asks for the clipboard's text. The answer may come at once or later (a browser asks the
  // player first), always on the main thread, with nullopt when there is no text or it could
  // not be read.
  virtual void RequestClipboardText(std::function<void(std::optional<std::string>)> done) = 0;

  // Hands a file to the player to keep (a browser's download). False where the platform has no
  // such thing; the game then keeps the file in the data folder itself.
  virtual bool OfferDownload(std::string_view /*name*/, std::string_view /*bytes*/) { return false; }

  // Whether the platform has a file picker, and opening it; a chosen file arrives through
  // onFileReceived.
  virtual bool CanPickFile() const { return false; }
  virtual void PickFile() {}
  // Whether files can be dropped on the game's window.
  virtual bool AcceptsDrops() const { return false; }

  // A file the player handed over (or text dropped on the window, with no name), with its plain
  // name (no folders) and bytes, or a problem line when it could not be read. Set by the game;
  // called on the main thread.
  struct Received {
    std::string name;
    std::string bytes;
    std::string problem;  // empty when the bytes are the file's
  };
  std::function<void(const Received&)> onFileReceived;

 protected:
  void Deliver(const Received& file) const {
    if (onFileReceived) onFileReceived(file);
  }
};

}  // namespace verdant
