#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/FileExchange.h"

namespace verdant {

// The browser's clipboard (navigator.clipboard, which may ask the player before it is read),
// downloads (a link to the text, clicked) and file picker (a file input). Every answer comes
// from the page's own event handlers, on the main thread, between frames.
class WebFileExchange : public FileExchange {
 public:
  WebFileExchange();
  ~WebFileExchange() override;

  bool SetClipboardText(std::string_view text) override;
  void RequestClipboardText(std::function<void(std::optional<std::string>)> done) override;
  bool OfferDownload(std::string_view name, std::string_view bytes) override;
  bool CanPickFile() const override { return true; }
  void PickFile() override;

  // The page's answers.
  void ClipboardAnswered(int32_t request, const char* text);
  void FileChosen(const char* name, const char* bytes, int32_t length, const char* problem) const;
  static WebFileExchange* Current();

 private:
  int32_t nextRequest_ = 1;
  std::map<int32_t, std::function<void(std::optional<std::string>)>> waiting_;
};

}  // namespace verdant
