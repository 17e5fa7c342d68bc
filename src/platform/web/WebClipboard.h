#pragma once

#include <cstdint>
#include <vector>

#include "engine/Clipboard.h"

namespace verdant {

// The clipboard in a browser: the page's navigator.clipboard. A read may wait on the browser
// asking the player (or be refused); its answer is handed over at the next Poll after it came.
class WebClipboard : public Clipboard {
 public:
  WebClipboard() = default;
  ~WebClipboard() override;
  WebClipboard(const WebClipboard&) = delete;
  WebClipboard& operator=(const WebClipboard&) = delete;

  void ReadText(TextCompletion done) override;
  bool WriteText(std::string_view text) override;
  void Poll() override;

 private:
  struct Read {
    int32_t id;
    TextCompletion done;
  };
  std::vector<Read> reads_;
  int32_t nextId_ = 1;
};

}  // namespace verdant
