/*
 * Runs HTTP requests through the page's JavaScript and completes them from Poll. Get and Send
 * check their input, start a transfer under a fresh id and keep only a weak reference, so the
 * caller's shared pointer is what keeps a transfer wanted. Poll asks the page for each answer,
 * decodes its text and drops the entry. A request refused by the checks is completed at once and
 * never enters transfers_.
 */
#include "platform/web/WebHttpClient.h"

#include <cstdlib>
#include <string_view>

// Defined in library.js.
extern "C" {
void verdant_http_start(int32_t id, const char* url, double timeoutMs, int32_t maxBody);
void verdant_http_send(int32_t id, const char* method, const char* url, const char* headerLines, const char* body,
                       double timeoutMs, int32_t maxBody);
char* verdant_http_take(int32_t id);  // malloc'd, or null while the answer is still coming
void verdant_http_cancel(int32_t id);
}

namespace verdant {
namespace {
bool IsHttp(std::string_view url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

HttpResponse Failed(std::string reason) {
  HttpResponse r;
  r.error = std::move(reason);
  return r;
}

// The page's answer: the status, the failure reason, "name: value" lines, an empty line, the body.
HttpResponse Decode(std::string_view text) {
  HttpResponse r;
  // Cuts the next line off the front of text, without its newline. After the last line text is
  // empty, so further calls return empty lines.
  auto line = [&text]() {
    const size_t nl = text.find('\n');
    std::string_view l = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    return l;
  };
  const std::string_view status = line();
  r.status = 0;
  for (char c : status) {
    // Stops at the first non-digit, and the 999 bound keeps a long run of digits from overflowing:
    // "404" goes 4, 40, 404, and no more than four digits are ever taken.
    if (c < '0' || c > '9' || r.status > 999) break;
    r.status = r.status * 10 + (c - '0');
  }
  r.error = std::string(line());
  while (!text.empty()) {
    const std::string_view h = line();
    // The empty line is already consumed here, so what remains in text is the body, its own
    // newlines included.
    if (h.empty()) break;
    const size_t colon = h.find(": ");
    if (colon == std::string_view::npos) continue;
    r.headers.emplace_back(std::string(h.substr(0, colon)), std::string(h.substr(colon + 2)));
  }
  r.body = std::string(text);
  // Status 0 means no usable status came. A 304 is no error, while a 404 without a reason gets the
  // text "HTTP 404".
  r.isError = r.status == 0 || r.status >= 400;
  if (r.isError && r.error.empty()) r.error = r.status ? "HTTP " + std::to_string(r.status) : "no answer";
  return r;
}
}  // namespace

WebHttpClient::~WebHttpClient() {
  for (const Transfer& t : transfers_) verdant_http_cancel(t.id);
}

std::shared_ptr<HttpRequest> WebHttpClient::Get(std::string_view url, const HttpOptions& options) {
  auto request = std::make_shared<HttpRequest>(std::string(url));
  if (!IsHttp(url)) {
    request->Complete(Failed("only http and https addresses are fetched"));
    return request;
  }
  const int32_t id = nextId_++;
  // The page takes milliseconds, so 2.5 seconds are passed as 2500.
  verdant_http_start(id, request->Url().c_str(), options.totalTimeoutSeconds * 1000.0, static_cast<int32_t>(kMaxBody));
  transfers_.push_back({id, request});
  return request;
}

std::shared_ptr<HttpRequest> WebHttpClient::Send(const HttpMessage& message, const HttpOptions& options) {
  auto request = std::make_shared<HttpRequest>(message.url);
  if (!IsHttp(message.url)) {
    request->Complete(Failed("only http and https addresses are fetched"));
    return request;
  }
  if (message.method != "GET" && message.method != "POST" && message.method != "PUT") {
    request->Complete(Failed("unsupported method " + message.method));
    return request;
  }
  std::string lines;
  for (const auto& [name, value] : message.headers) {
    // Headers travel as one text with a line for each, so a line break inside a name or value
    // would start another header, and a colon in a name would shift where the name ends.
    if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      request->Complete(Failed("bad header " + name));
      return request;
    }
    lines += name + ": " + value + "\n";
  }
  const int32_t id = nextId_++;
  verdant_http_send(id, message.method.c_str(), request->Url().c_str(), lines.c_str(), message.body.c_str(),
                    options.totalTimeoutSeconds * 1000.0, static_cast<int32_t>(kMaxBody));
  transfers_.push_back({id, request});
  return request;
}

void WebHttpClient::Poll() {
  for (size_t i = 0; i < transfers_.size();) {
    Transfer& t = transfers_[i];
    std::shared_ptr<HttpRequest> request = t.request.lock();
    if (!request) {  // nobody holds the request any more: stop the transfer
      // The page still holds this transfer under its id, so it is cancelled before the id is
      // forgotten.
      verdant_http_cancel(t.id);
      transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    char* answer = verdant_http_take(t.id);
    if (!answer) {
      ++i;
      continue;
    }
    request->Complete(Decode(answer));
    std::free(answer);
    // Erased by index rather than through t, which would dangle if the vector had grown during
    // Complete. The index is not advanced, because the next transfer has moved into this place.
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace verdant
