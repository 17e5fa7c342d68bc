#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/FileExchange.h"

namespace verdant {

// A clipboard in memory and files handed over by the test: what a player's clipboard, drops,
// picker and downloads do, for tests. The clipboard answers at once.
class MemoryFileExchange : public FileExchange {
 public:
  std::optional<std::string> clipboard;
  bool clipboardWorks = true;
  // Off: the platform has no downloads (the desktop); on, they are recorded.
  bool downloads = false;
  std::vector<std::pair<std::string, std::string>> downloaded;  // name, bytes
  bool picker = false;
  int pickerOpened = 0;

  bool SetClipboardText(std::string_view text) override {
    if (!clipboardWorks) return false;
    clipboard = std::string(text);
    return true;
  }
  void RequestClipboardText(std::function<void(std::optional<std::string>)> done) override {
    done(clipboardWorks ? clipboard : std::nullopt);
  }
  bool OfferDownload(std::string_view name, std::string_view bytes) override {
    if (!downloads) return false;
    downloaded.emplace_back(name, bytes);
    return true;
  }
  bool CanPickFile() const override { return picker; }
  void PickFile() override { ++pickerOpened; }
  bool AcceptsDrops() const override { return true; }

  // The player drops (or picks) a file.
  void Hand(std::string name, std::string bytes, std::string problem = {}) const {
    Deliver({std::move(name), std::move(bytes), std::move(problem)});
  }
};

}  // namespace verdant
