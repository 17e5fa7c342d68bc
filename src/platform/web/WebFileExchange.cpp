/*
 * Passes clipboard, download and file-picker requests to JavaScript functions of the page and
 * takes the answers back through two exported C functions. Those functions have no object to call,
 * so the constructor records the exchange in current and they go through Current(). Clipboard
 * reads are matched to their callbacks by request number, while a chosen file goes straight to
 * Deliver.
 */
#include "platform/web/WebFileExchange.h"

#include <emscripten.h>

#include <string>

extern "C" {
int verdant_clipboard_write(const char* text);
void verdant_clipboard_read(int32_t request);
int verdant_download(const char* name, const char* bytes, int32_t length);
void verdant_pick_file(int32_t maxBytes);
}

namespace verdant {
namespace {
WebFileExchange* current = nullptr;
}  // namespace

WebFileExchange::WebFileExchange() { current = this; }
WebFileExchange::~WebFileExchange() {
  // An older exchange destroyed after a newer one was made must not clear the newer one's
  // registration.
  if (current == this) current = nullptr;
}
WebFileExchange* WebFileExchange::Current() { return current; }

bool WebFileExchange::SetClipboardText(std::string_view text) {
  return verdant_clipboard_write(std::string(text).c_str()) != 0;
}

void WebFileExchange::RequestClipboardText(std::function<void(std::optional<std::string>)> done) {
  const int32_t request = nextRequest_++;
  // Stored before the page is asked, so that an answer given during the call already finds its
  // callback.
  waiting_[request] = std::move(done);
  verdant_clipboard_read(request);
}

void WebFileExchange::ClipboardAnswered(int32_t request, const char* text) {
  auto it = waiting_.find(request);
  if (it == waiting_.end()) return;
  // Taken out of the map before it runs, so a repeated answer finds nothing and the callback may
  // start another read.
  auto done = std::move(it->second);
  waiting_.erase(it);
  if (text && *text) done(std::string(text));
  else done(std::nullopt);
}

bool WebFileExchange::OfferDownload(std::string_view name, std::string_view bytes) {
  return verdant_download(std::string(name).c_str(), bytes.data(), static_cast<int32_t>(bytes.size())) != 0;
}

void WebFileExchange::PickFile() { verdant_pick_file(static_cast<int32_t>(kMaxFileBytes)); }

void WebFileExchange::FileChosen(const char* name, const char* bytes, int32_t length, const char* problem) const {
  Received file;
  if (name) file.name = name;
  // A reported problem wins over the bytes, which then stay empty.
  if (problem && *problem) file.problem = problem;
  else if (bytes && length > 0) file.bytes.assign(bytes, static_cast<size_t>(length));
  Deliver(file);
}

}  // namespace verdant

// The page's answers (library.js).
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_clipboard_answer(int32_t request, const char* text) {
  if (verdant::WebFileExchange* files = verdant::WebFileExchange::Current()) files->ClipboardAnswered(request, text);
}

extern "C" EMSCRIPTEN_KEEPALIVE void verdant_file_chosen(const char* name, const char* bytes, int32_t length,
                                                         const char* problem) {
  if (verdant::WebFileExchange* files = verdant::WebFileExchange::Current()) {
    files->FileChosen(name, bytes, length, problem);
  }
}
