/*
 * Runs web requests on curl's multi interface without blocking the caller. Send checks a message,
 * sets up a Transfer and hands it to curl; Poll then moves all transfers forward, and the
 * callbacks collect headers and body while it does. When curl reports a transfer done, Finish
 * turns the outcome into a response and Remove frees the handles. Nothing travels unless Poll is
 * called regularly. A message refused by Send is completed before Send returns.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

#include "engine/Log.h"

namespace verdant {
namespace {

// A long because curl_easy_setopt is variadic and reads this option as a long.
constexpr long kMaxRedirects = 5;

// curl's global setup belongs to the process, so it runs once however many clients are made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebAddress(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

// Returns a view into the caller's text, valid only as long as that text. Line ends are cut from
// the back only, where a header line has them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

HttpResponse Refused(std::string reason) {
  HttpResponse r;
  r.isError = true;
  r.error = std::move(reason);
  return r;
}

}  // namespace

// One request in progress. curl keeps raw pointers to this object and its buffers, so it lives in
// a unique_ptr: the list may move its entries while the object stays put. It has no destructor to
// free `easy` and `headers`; Remove does that, or Send when it gives up early.
struct CurlHttpClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  HttpResponse response;
  std::string sent;               // the request's body, kept while curl reads it
  curl_slist* headers = nullptr;  // the request's extra headers
  bool bodyTooLong = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // curl calls this once per header line, and any return other than `n` would abort the transfer.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    std::string_view line(data, n);
    std::string_view trimmed = Trim(line);
    // Each status line starts a new response (redirects, "100 Continue"): only the last counts.
    if (trimmed.substr(0, 5) == "HTTP/") {
      t->response.headers.clear();
      return n;
    }
    // Splits at the first colon only, so "Date: Wed, 23 Dec 2026 15:00:00 GMT" keeps the colons of
    // its time in the value.
    const size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;  // blank line or junk: skipped
    t->response.headers.emplace_back(std::string(Trim(trimmed.substr(0, colon))),
                                     std::string(Trim(trimmed.substr(colon + 1))));
    return n;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // A body of exactly kMaxBody bytes still passes. The flag lets Finish name the real cause
    // instead of curl's general write error.
    if (t->response.body.size() + n > kMaxBody) {
      t->bodyTooLong = true;
      return 0;  // ends the transfer with a write error
    }
    t->response.body.append(data, n);
    return n;
  }
};

CurlHttpClient::CurlHttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
  // The client stays usable without a multi handle: Send refuses each request and Poll does
  // nothing.
  if (!multi_) Log::Warning("web requests unavailable: curl_multi_init failed");
}

// Each easy handle has to leave the multi handle before that is cleaned up. Requests still running
// are dropped without being completed.
CurlHttpClient::~CurlHttpClient() {
  while (!transfers_.empty()) Remove(transfers_.size() - 1);
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string_view url, const HttpOptions& options) {
  return Send(HttpMessage{"GET", std::string(url), {}, {}}, options);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Send(const HttpMessage& message, const HttpOptions& options) {
  const std::string_view url = message.url;
  auto request = std::make_shared<HttpRequest>(message.url);
  if (message.method != "GET" && message.method != "POST" && message.method != "PUT") {
    request->Complete(Refused("unsupported method " + message.method));
    return request;
  }
  if (!IsWebAddress(url)) {
    request->Complete(Refused("not an http or https address"));
    return request;
  }
  if (!multi_) {
    request->Complete(Refused("web requests unavailable"));
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) {
    request->Complete(Refused("curl_easy_init failed"));
    return request;
  }
  t->request = request;
  CURL* e = t->easy;
  const std::string address(url);
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  if (message.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    t->sent = message.body;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // curl does not copy this body, so it points into the Transfer and not into the caller's
    // message. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->sent.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sent.size()));
    // Sends the body just as a POST does and changes only the method word.
    if (message.method == "PUT") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
  }
  // No "Expect: 100-continue" wait before a body; the header names are checked so a value
  // cannot smuggle a second header in.
  t->headers = curl_slist_append(t->headers, "Expect:");
  for (const auto& [name, value] : message.headers) {
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
      // The transfer is not in the list yet, so Remove will not see it and both curl objects are
      // freed here. One bad header refuses the whole request.
      curl_slist_free_all(t->headers);
      curl_easy_cleanup(e);
      request->Complete(Refused("bad header " + name));
      return request;
    }
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  // curl keeps a pointer to this list, so it may be freed only once the transfer is over.
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  // Keeps curl from using signals, which act on the whole process, for its timeouts.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Seconds become whole milliseconds: 2.5 gives 2500. For the total limit below, curl takes 0 as
  // no limit.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000.0));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutSeconds * 1000.0));
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Lets Poll get from a finished curl handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Verdant");
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    curl_slist_free_all(t->headers);
    request->Complete(Refused("curl_multi_add_handle failed"));
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

// A curl failure outranks the status, so a transfer cut off after a 200 is still an error. A 404
// that arrives whole becomes "HTTP 404" and keeps its headers and body. The response is moved out,
// so this can run only once per transfer.
void CurlHttpClient::Finish(Transfer& t, int curlCode) {
  HttpResponse& r = t.response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (curlCode != CURLE_OK) {
    r.isError = true;
    // curl may leave its error buffer empty; the general text for the code then takes its place.
    if (t.bodyTooLong) r.error = "answer too long";
    else r.error = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(static_cast<CURLcode>(curlCode));
  } else if (status >= 400) {
    r.isError = true;
    r.error = "HTTP " + std::to_string(status);
  } else {
    r.isError = false;
    r.error.clear();
  }
  t.request->Complete(std::move(r));
}

// The last transfer fills the gap, so removal is quick but changes the order, and an index held
// from before may now name another transfer.
void CurlHttpClient::Remove(size_t index) {
  Transfer& t = *transfers_[index];
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  curl_slist_free_all(t.headers);
  transfers_[index] = std::move(transfers_.back());
  transfers_.pop_back();
}

void CurlHttpClient::Poll() {
  if (!multi_ || transfers_.empty()) return;
  // Requests nobody holds any more are cancelled before curl spends time on them.
  for (size_t i = transfers_.size(); i-- > 0;) {
    // A count of 1 means only this list holds the request. Going backwards is what makes Remove
    // work here: the entry it moves into slot `i` comes from the end and has already been checked.
    if (transfers_[i]->request.use_count() == 1) Remove(i);
  }
  CURLM* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    // Copied now because `msg` is no longer valid once Remove takes the handle out of the multi
    // handle.
    const int code = msg->data.result;
    for (size_t i = 0; i < transfers_.size(); ++i) {
      if (transfers_[i].get() != t) continue;
      // Finish has to come first, since it reads the status and error text that Remove frees.
      Finish(*t, code);
      Remove(i);
      break;
    }
  }
}

}  // namespace verdant
