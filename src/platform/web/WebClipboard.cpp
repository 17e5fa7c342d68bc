/*
 * Connects clipboard reads and writes to functions defined in library.js. ReadText files a
 * completion under a new id and starts the read; the answer is delivered only when Poll finds it
 * ready, as text or as nullopt.
 */
#include "platform/web/WebClipboard.h"

#include <cstdlib>
#include <string>

// Defined in library.js.
extern "C" {
void verdant_clipboard_read(int32_t id);
char* verdant_clipboard_take(int32_t id);  // malloc'd "1" + text, "0" for none, null while waiting
void verdant_clipboard_cancel(int32_t id);
int verdant_clipboard_write(const char* text);
}

namespace verdant {

WebClipboard::~WebClipboard() {
  // Pending reads are cancelled without calling their completions.
  for (const Read& r : reads_) verdant_clipboard_cancel(r.id);
}

void WebClipboard::ReadText(TextCompletion done) {
  const int32_t id = nextId_++;
  reads_.push_back({id, std::move(done)});
  verdant_clipboard_read(id);
}

bool WebClipboard::WriteText(std::string_view text) { return verdant_clipboard_write(std::string(text).c_str()) != 0; }

void WebClipboard::Poll() {
  if (reads_.empty()) return;
  // Taken out first: a completion may start another read.
  std::vector<Read> done;
  for (auto it = reads_.begin(); it != reads_.end();) {
    char* answer = verdant_clipboard_take(it->id);
    if (!answer) {
      ++it;
      continue;
    }
    std::string text = answer;
    std::free(answer);
    Read r = std::move(*it);
    it = reads_.erase(it);
    if (r.done) {
      // The first character is a marker: "1abc" delivers "abc", and "1" alone an empty text, which
      // differs from none.
      if (!text.empty() && text[0] == '1') r.done(text.substr(1));
      else r.done(std::nullopt);
    }
  }
}

}  // namespace verdant
